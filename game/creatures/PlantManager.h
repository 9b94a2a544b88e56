#pragma once
// A live plant in a tank. Once placed it grows through its species' levels while the water
// temperature suits it; when the temperature leaves the range a death is planned 70 s later and
// the plant fades to red, and it survives (fading back in 2 s) if the temperature returns in time.
// A plant touching the glass keeps its level and worth but gains nothing more.
//
// Two clocks: the planned death date is compared with the UTC clock while playing and with the
// plant's own simulated clock (OfflineSimulationTime) during the offline catch-up; the colour fades
// run on frame time. Whichever of the planned date and the end of the red fade comes first marks the
// plant dead.
//
// The plant's colour is its material's "_SpecularReflectivity" colour; the lit look mirrors the same
// blend onto "_Color" so the player sees the plant redden.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/aquarium/PlacedPlant.h"
#include "game/creatures/InfoBubbleFlags.h"
#include "game/creatures/SatisfactionModule.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class GrabItem;
class InfoBubblesCanvas;
class InspectItem;
class PlantScriptable;
class TankController;

class PlantManager : public PlacedPlant {
public:
    static constexpr float TimeAfterPlantDie = 70.0f;
    static constexpr float InfoBubbleUpdateDelay = 1.0f;
    static constexpr float BackToNormalSeconds = 2.0f;

    PlantManager();
    ~PlantManager() override;

    // Fields in declaration order.
    const game::PlantScriptable* plantScriptable = nullptr;  // species record (shared data)
    engine::Color _deadPlantColor{0.5372549f, 0.11764706f, 0.11764706f, 0.0f};
    engine::Color _basePlantColor{1, 1, 1, 1};
    engine::Ref<game::InspectItem> _inspectItem;
    bool IsTouchingGlass = false;
    bool canGrow = false;
    bool PlantInGoodCondition = false;
    engine::RoutineHandle waitAndKillPlant;
    engine::RoutineHandle goBackToNormalColor;
    bool IsPlantDead = false;
    engine::Ref<engine::MeshRenderer> plantRenderer;
    std::shared_ptr<engine::Material> deadPlantMaterial;
    engine::Ref<game::GrabItem> grabItem;
    engine::Ref<game::TankController> myAquarium;
    engine::DateTime PlannedDeathDate = engine::DateTime::MinValue();
    engine::DateTime OfflineSimulationTime = engine::DateTime::MinValue();
    engine::Ref<game::InfoBubblesCanvas> _infoBubblesCanvas;
    // Earliest next bubble refresh, on the real-time clock of play (unscaled seconds; below 0: none
    // yet). Not the UTC date: a clock set back by the player would hold the bubble still for as long.
    float _nextInfoBubbleUpdate = -1.0f;
    // Text key of the last death reason ("PlantWaterTypeDeath", "PlantTemperatureDeath",
    // "PlantIsDeadShort", or empty after a revival): what the inspection component is told.
    std::string plantDeathReasonKey;

    void Awake() override;
    void Update() override;
    // Takes its bubble canvas with it.
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;

    game::SatisfactionModule& SatisfactionModule() { return _satisfactionModule; }
    const game::SatisfactionModule& SatisfactionModule() const { return _satisfactionModule; }
    const game::PlantScriptable* PlantScriptable() const { return plantScriptable; }

    // 0 for a dead plant, else the level's worth rounded half to even.
    int32_t PlantCost() const override;
    bool IsDead() const override { return IsPlantDead; }
    std::string SatisfactionRecord() const override { return _satisfactionModule.ToJson(); }
    engine::DateTime PlannedDeath() const override { return PlannedDeathDate; }
    // Copies PlantCost into the grab item's cost (saved with the tank).
    void UpdatePlantCost();
    // Placed in a tank (or loaded placed): starts growing. Nothing for a dead plant.
    void EnablePlantGrow();
    // One life step of timeSpent seconds × the game-speed factor as it is now. Nothing for a dead
    // plant.
    void PerformSimulation(float timeSpent, bool isOfflineSimulation);
    // The same step with the speed factor given (the catch-up reads it once per step).
    void PerformSimulation(float timeSpent, bool isOfflineSimulation, int speedFactor);
    void CheckConditionToGrow(float timeSpent, bool isOfflineSimulation);
    void StopKillPlant();
    // Immediate death with the reason that holds now.
    void DirectKillPlant();
    void Revive();
    // Scales the plant to its level's size, never so tall that it breaks its tank's water surface.
    void GrowPlant();
    // The largest scale at which the plant's top stays WaterClearance under its tank's water surface
    // where it stands (FLT_MAX outside a tank).
    float ScaleUnderWater() const;
    // ScaleUnderWater, worked out once a frame.
    float FitThisFrame();
    static constexpr float WaterClearance = 0.012f;
    float GetMinTemperature() const;
    float GetMaxTemperature() const;
    void PerformItemInspect();
    game::SatisfactionModule::SatisfactionSources PrepareSatisfactionSourcesData() const;
    bool HasPlannedDeath() const { return PlannedDeathDate != engine::DateTime::MinValue(); }
    InfoBubbleFlags GetInfoBubbleFlags() const;
    void UpdateInfoBubble();
    // Seconds of play until the plant dies if nothing changes: to its planned death, or the 70 s a
    // death would be planned for at its next step; none for a plant that is fine (or not growing).
    std::optional<float> SecondsToDeath() const;
    game::InfoBubblesCanvas* InfoBubble() const { return _infoBubblesCanvas.get(); }

    // The colour now shown ("_SpecularReflectivity" of the renderer's material; white without one).
    engine::Color CurrentColor() const;

private:
    // Makes the bubble canvas from its template; it follows the plant.
    void ShowInfoBubble();
    const game::LevelUpData* LevelRow() const;
    // PlantCost with the current level's row already found.
    int32_t PlantCost(const game::LevelUpData* row) const;
    engine::Routine DyingFade();
    engine::Routine BackToNormalFade();
    bool TemperatureInRange() const;
    bool InRange(float wholeDegrees) const;
    game::SatisfactionModule::SatisfactionSources SourcesAt(float wholeDegrees) const;
    // The renderer's material, made this plant's own copy first (so one plant's red never reaches
    // the other plants of its species).
    engine::Material* OwnMaterial();
    // Sets the plant's colour and mirrors `redness` (0 healthy .. 1 dead) onto the lit albedo.
    void SetColor(const engine::Color& color, float redness);

    game::SatisfactionModule _satisfactionModule;
    engine::Color _baseAlbedo{1, 1, 1, 1};
    float _redness = 0.0f;
    float fit_ = 0.0f;
    int fitFrame_ = -1;
    uint32_t fitVersion_ = 0;
};

}  // namespace game
