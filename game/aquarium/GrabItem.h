#pragma once
// The placed-object component, on the item object (the first child of its holder) of everything that
// can sit in a tank: decorations, plants, filters, heaters, thermometers. It knows its catalogue item,
// what it cost, its water type and flags, links to its sibling components, and runs the settling
// rule that turns physics off once the object rests and back on when its support goes away.
//
// Settling, every frame while placed (or loaded from a save), not wall-mounted and not locked:
//   moving  --(speed < 0.01 for 2 s of game time)-->  resting (kinematic)
//   resting --(ground ray every 0.5 s finds nothing within bounds height / 1.75)-->  falling
//   falling --(1 s with ground within bounds height / 1.75)-->  resting
// Game time here is frame time × SavedValueBetweenScenes::SpeedAcceleration for the rest timer.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/ItemCategory.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
class Material;
}  // namespace engine

namespace game {

class Item;
class HeaterManager;
class InspectItem;
class PlacedPlant;
class PlantManager;

class GrabItem : public engine::Component {
public:
    static constexpr float ToGroundCheckCd = 0.5f;
    static constexpr float OnGroundTimeToStatic = 1.0f;
    static constexpr float MaxNoObjMovementTime = 2.0f;

    // Fields in declaration order.
    std::string baseItemName;          // "heater", "thermometer", "filter", ...
    bool isPlaceableOnWall = false;    // no settling rule, no edit button
    bool isItemDirty = false;
    bool isPlantObject = false;
    bool isInCorrectPlace = true;
    game::Item* objectAssetItem = nullptr;  // the catalogue item it was bought as (shared data)
    bool isSurfaceItem = false;        // floats to the water surface when registered with a tank
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<game::HeaterManager> heaterManager;
    engine::Ref<engine::Rigidbody> itemRigidbody;
    engine::Ref<engine::Component> _outline;  // reserved for an outline effect
    engine::Ref<engine::GameObject> itemHolder;  // the parent; what becomes a child of the tank
    float itemCost = 0.0f;
    engine::Ref<game::InspectItem> inspectItem;
    std::string waterType;
    bool loadedFromSave = false;
    engine::Ref<game::PlacedPlant> plantManager;  // the sibling PlantManager of a plant
    bool wasSplashOnWaterEnter = false;  // kept for the save layout; no rule uses it
    uint32_t _aquariumFloorMask = 0;     // "AquariumItem" | "AquariumBackground"
    float _toGroundCheckTimer = 0.0f;
    float _onGroundTime = 0.0f;
    bool _isFalling = false;
    bool _isPlaced = false;
    float _noObjMovementTimer = 0.0f;

    // Creation step (mask, holder, cost unless loaded, renderer, plant, water type) and start step
    // (heater, inspector, rigid body). The engine runs them as Awake and Start; loading calls them
    // itself after restoring the saved fields.
    void Awake() override;
    void Start() override;
    void Update() override;

    bool IsKinematicCheckLocked() const { return _isKinematicCheckLocked; }
    void SetIsKinematicCheckLocked(bool locked) { _isKinematicCheckLocked = locked; }

    // The plant's current worth for plants, else itemCost.
    float GetItemCost() const;
    void SetNewCost(float newItemCost) { itemCost = newItemCost; }
    // None without a catalogue item.
    ItemCategory GetItemCategory() const;
    const std::string& GetBaseItemName() const { return baseItemName; }
    const std::string& GetItemWaterType() const { return waterType; }
    game::InspectItem* GetInspectItem() const { return inspectItem.get(); }
    game::PlacedPlant* GetPlacedPlant() const { return plantManager.get(); }
    // The sibling PlantManager (creatures area), typed where that type is known.
    template <typename P = PlantManager>
    P* GetPlantManager() const {
        return static_cast<P*>(plantManager.get());
    }
    engine::GameObject* GetGrabItemHolder() const { return itemHolder.get(); }
    // The catalogue item's name in the chosen language.
    std::string GetLocalizedName() const;
    bool CanPlaceItemOnWall() const { return isPlaceableOnWall; }
    bool CanPlaceItemOnGround() const { return isPlantObject; }
    bool CheckIsSurfaceItem() const { return isSurfaceItem; }
    // Marks the object placed, which starts the settling rule.
    void SetIsPlaced() { _isPlaced = true; }
    // The rigid body's kinematic flag (looked up first if not yet known); nothing without one.
    void SetIsItemStatic(bool isStaticValue);
    // False without a rigid body.
    bool CheckItemIsStatic() const;
    // Passed to the sibling heater, if there is one.
    void SetHeaterTemperature(int temperature);
    // True also applies the dirty look (the dirty-filter material on the filters).
    void SetItemIsDirtyValue(bool isDirtyValue);
    bool IsItemDirty() const { return isItemDirty; }
    void ObjectIsInCorrectPlace(bool value) { isInCorrectPlace = value; }
    bool CheckObjectIsInCorrectPlace() const { return isInCorrectPlace; }

    // Save identifiers of the filters, which show a dirty material.
    static constexpr int DirtyFilterSaveIds[] = {121, 122, 32};
    // A catalogue item's save identifier (index in the save-identifier catalogue, -1 if absent).
    static int SaveId(const Item* item);

private:
    void ApplyDirtyLook();
    // Distance to the floor layers straight down the object's own down axis, or < 0 on no hit.
    float GroundDistance() const;
    float GroundThreshold() const;
    engine::Rigidbody* Body();

    bool _isKinematicCheckLocked = false;
};

}  // namespace game
