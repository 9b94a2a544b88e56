/*
 * Runs a placed plant's life: each step compares the tank's temperature with the species' range,
 * plans or cancels a death, feeds the satisfaction module and then sets scale and cost from the
 * level's row. Update drives the steps in play, and PerformSimulation with the offline flag drives
 * them on the plant's own clock. Two coroutines fade the colour, one towards death and one back,
 * and at most one should run because both write the same material and _redness. IsPlantDead ends
 * growth until Revive clears it.
 */
#include "game/creatures/PlantManager.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/InfoBubblesCanvas.h"
#include "game/data/PlantScriptable.h"
#include "game/session/HudRefresh.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

namespace {

constexpr const char* PlantColorProperty = "_SpecularReflectivity";
// The lit albedo a dead plant shows (the dead colour, opaque).
constexpr engine::Color DeadAlbedo{0.5372549f, 0.11764706f, 0.11764706f, 1.0f};

}  // namespace

// Temperature is the one condition listed, so it alone makes up a plant's satisfaction rate.
PlantManager::PlantManager() : _satisfactionModule({SatisfactionModule::SatisfactionCondition::Temperature}) {
    RegisterMessage("PerformItemInspect", [this] { PerformItemInspect(); });
}

PlantManager::~PlantManager() = default;

void PlantManager::Awake() {
    if (plantScriptable) {
        // The module gets the address of the species' level table, not a copy of the rows, and
        // LevelRow later compares that address.
        _satisfactionModule.Initialize(SatisfactionModule::ConfigBasedData{
            plantScriptable->MaxSatisfaction(), plantScriptable->MaxLevel(), &plantScriptable->LevelUpData()});
    } else {
        engine::Log::Error("Plant " + gameObject()->name() + " has no species record");
    }
    grabItem = GetComponent<GrabItem>();
    plantRenderer = GetComponent<engine::MeshRenderer>();
    _inspectItem = GetComponent<InspectItem>();
    if (IsPlantDead && grabItem) grabItem->SetNewCost(0.0f);
    if (engine::MeshRenderer* r = plantRenderer.get()) {
        // The healthy colours are read here, before any SetColor call can redden the material;
        // Revive and the recovery fade return to them.
        if (engine::MaterialPtr m = r->sharedMaterial()) {
            _basePlantColor = m->GetColor(PlantColorProperty);
            _baseAlbedo = m->GetColor("_Color");
        }
    }
    // Without a bubble canvas template the plant shows no bubble.
    if (engine::Runtime::Get().HasTemplate(InfoBubblesCanvas::TemplatePath)) ShowInfoBubble();
}

void PlantManager::ShowInfoBubble() {
    engine::GameObject* made = engine::Runtime::Get().Instantiate(InfoBubblesCanvas::TemplatePath);
    InfoBubblesCanvas* canvas = made ? made->GetComponent<InfoBubblesCanvas>() : nullptr;
    if (!canvas) return;
    // The callback holds a Ref and tests it, so a call that arrives after the plant is gone does
    // nothing.
    engine::Ref<PlantManager> self = this;
    canvas->Initialize([self] {
        if (self) self->PerformItemInspect();
    });
    _infoBubblesCanvas = canvas;
    canvas->Follow(transform());
}

void PlantManager::OnDestroy() {
    if (InfoBubblesCanvas* canvas = _infoBubblesCanvas.get()) engine::Destroy(canvas->gameObject());
}

void PlantManager::Update() {
    if (canGrow && !IsPlantDead) PerformSimulation(engine::Time::deltaTime(), false);
    // Runs for a dead plant too, so that its dead flag still reaches the bubble.
    if (_inspectItem && myAquarium) UpdateInfoBubble();
}

void PlantManager::OnTriggerEnter(engine::Collider* other) {
    if (other && !IsPlantDead && other->CompareTag("Glass")) IsTouchingGlass = true;
}

// ---- worth and growth ----

const LevelUpData* PlantManager::LevelRow() const {
    if (!plantScriptable) return nullptr;
    // The module's row counts only if the module was set up with this species' table. If the
    // species was assigned or changed later, its own table is searched at the module's level.
    if (_satisfactionModule.ConfigData.LevelUpData == &plantScriptable->LevelUpData())
        return _satisfactionModule.CurrentLevelRow();
    return plantScriptable->GetLevelUpDataByLevel(_satisfactionModule.Level());
}

int32_t PlantManager::PlantCost() const { return PlantCost(LevelRow()); }

int32_t PlantManager::PlantCost(const LevelUpData* row) const {
    if (IsPlantDead) return 0;
    // A level without a row is worth 0, the same as a dead plant.
    return row ? engine::Mathf::RoundToInt(row->perLevelWorth) : 0;
}

void PlantManager::UpdatePlantCost() {
    if (GrabItem* g = grabItem.get()) g->SetNewCost(static_cast<float>(PlantCost()));
}

void PlantManager::GrowPlant() {
    const LevelUpData* row = LevelRow();
    if (row) {
        // The smaller value wins: a level size of 1.2 with room for 0.9 gives 0.9. Outside a tank
        // the fit is FLT_MAX, so the level's size is used as it is.
        const float s = std::min(row->perLevelSize, FitThisFrame());
        // Every step asks; the object is only touched when the size really changes.
        engine::Transform* t = transform();
        const engine::Vector3 now = t->localScale();
        if (now.x != s || now.y != s || now.z != s) t->SetLocalScale(engine::Vector3(s, s, s));
    }
    // Reuses the row found above instead of searching again, and still runs without a row, which
    // sets the cost to 0.
    if (GrabItem* g = grabItem.get()) g->SetNewCost(static_cast<float>(PlantCost(row)));
}

float PlantManager::FitThisFrame() {
    // The fit reads the plant's and the water's places in the world; within one frame (the catch-up
    // runs many steps in one) they stand still unless the plant itself is moved.
    const int frame = engine::Time::frameCount();
    const uint32_t version = transform()->version();
    // Both the frame and the transform's version must match for the stored fit to be reused. The
    // starting frame of -1 matches no real frame, so the first call computes it.
    if (fitFrame_ != frame || fitVersion_ != version) {
        fit_ = ScaleUnderWater();
        fitFrame_ = frame;
        fitVersion_ = version;
    }
    return fit_;
}

float PlantManager::ScaleUnderWater() const {
    const TankController* tank = myAquarium.get();
    const engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    if (!tank || !mesh) return FLT_MAX;
    // The model grows about its own origin; its top must stay a leaf's width under the surface.
    const float top = mesh->bounds().max().y;
    // With the water at 1.0, the plant's origin at 0.4 and the clearance of 0.012, the room is
    // 0.588; a mesh top at 0.5 then allows a scale of 0.588 / 0.5 = 1.176.
    const float room = tank->GetTopOfWaterYValue() - WaterClearance - transform()->position().y;
    // A mesh that does not reach above its own origin gets no higher by growing, so it has no
    // limit, and the division below never sees a zero or negative top.
    if (top <= 1e-6f) return FLT_MAX;
    // The floor keeps the scale positive when the origin stands at or above the allowed height,
    // where room is zero or negative.
    return std::max(room / top, 0.05f);
}

void PlantManager::EnablePlantGrow() {
    if (IsPlantDead) return;
    canGrow = true;
    // The tank the plant stands in: placed objects live below their tank's object.
    if (TankController* tank = GetComponentInParent<TankController>(true)) myAquarium = tank;
    // A plant taller than its tank's water is cut down to fit (a tall species in a low tank).
    const float fit = ScaleUnderWater();
    // This only ever shrinks the plant; growing up to the level's size is left to GrowPlant in the
    // next step.
    if (transform()->localScale().y > fit) transform()->SetLocalScale(engine::Vector3(fit, fit, fit));
}

float PlantManager::GetMinTemperature() const {
    return plantScriptable ? static_cast<float>(plantScriptable->minTemperature) : 0.0f;
}
float PlantManager::GetMaxTemperature() const {
    return plantScriptable ? static_cast<float>(plantScriptable->maxTemperature) : 0.0f;
}

void PlantManager::PerformItemInspect() { gameObject()->SendMessage("InspectorEvent"); }

// ---- the life step ----

void PlantManager::PerformSimulation(float timeSpent, bool isOfflineSimulation) {
    PerformSimulation(timeSpent, isOfflineSimulation, SavedValueBetweenScenes::SpeedAcceleration);
}

void PlantManager::PerformSimulation(float timeSpent, bool isOfflineSimulation, int speedFactor) {
    // A dead plant does not live, offline as in the frame (a plant saved dead would grow otherwise).
    if (IsPlantDead) return;
    // The factor stretches growth and the offline clock: 0.5 s at factor 4 counts as 2 s. The
    // planned date in play is still tested against the unscaled UTC clock.
    const float t = static_cast<float>(speedFactor) * timeSpent;
    if (isOfflineSimulation) {
        // The date is tested before the clock moves on, so the step that crosses it still runs and
        // death comes with the next one. In 30 s steps, a death planned at clock 30 for 100 falls
        // in the step that starts at 120.
        if (HasPlannedDeath() && OfflineSimulationTime >= PlannedDeathDate) {
            DirectKillPlant();
            return;
        }
        OfflineSimulationTime = OfflineSimulationTime.AddSeconds(t);
    } else if (HasPlannedDeath() && engine::Clock::UtcNow() >= PlannedDeathDate) {
        DirectKillPlant();
        return;
    }
    // Growing ends with the cost brought up to date.
    CheckConditionToGrow(t, isOfflineSimulation);
}

// Also false without a tank, so callers that mean too warm or too cold must check for the tank
// first.
bool PlantManager::TemperatureInRange() const {
    const TankController* tank = myAquarium.get();
    return tank && InRange(tank->GetCurrentAquariumTemperature());
}

bool PlantManager::InRange(float wholeDegrees) const {
    if (!plantScriptable) return false;
    // The cast drops the fraction before an inclusive comparison: 24.9 counts as 24, so it passes
    // a maximum of 24 but fails a minimum of 25.
    const int temperature = static_cast<int>(wholeDegrees);
    return temperature >= plantScriptable->minTemperature && temperature <= plantScriptable->maxTemperature;
}

// Settles the planned death first, because satisfaction below depends on it, and grows last so
// that size and cost follow the current level. Without a tank a death is neither planned nor
// cancelled.
void PlantManager::CheckConditionToGrow(float timeSpent, bool isOfflineSimulation) {
    // The tank is read once for the whole step.
    const TankController* tank = myAquarium.get();
    const float wholeDegrees = tank ? tank->GetCurrentAquariumTemperature() : 0.0f;
    if (tank && InRange(wholeDegrees)) {
        PlantInGoodCondition = true;
        StopKillPlant();
    } else {
        PlantInGoodCondition = false;
        // Planned once per bad spell: without the HasPlannedDeath test every further bad step
        // would push the date another 70 s away and the plant would never reach it.
        if (tank && !HasPlannedDeath()) {
            const engine::DateTime from = isOfflineSimulation ? OfflineSimulationTime : engine::Clock::UtcNow();
            PlannedDeathDate = from.AddSeconds(TimeAfterPlantDie);
            // The recovery fade must stop before the dying fade starts, or both would write the
            // colour in the same frame. The new fade begins from whatever colour is showing, so
            // there is no jump.
            if (goBackToNormalColor) StopCoroutine(goBackToNormalColor);
            goBackToNormalColor = {};
            waitAndKillPlant = StartCoroutine(DyingFade());
        }
    }
    const bool bad = HasPlannedDeath() ? true : IsTouchingGlass;
    // A bad step still runs the satisfaction countdown but adds nothing to the total when it
    // elapses.
    _satisfactionModule.RecalculateSatisfaction(timeSpent, SourcesAt(wholeDegrees), bad);
    GrowPlant();
}

void PlantManager::StopKillPlant() {
    // Called in every good step, so this return keeps a healthy plant from starting a new recovery
    // fade each time.
    if (!HasPlannedDeath()) return;
    PlannedDeathDate = engine::DateTime::MinValue();
    if (waitAndKillPlant) StopCoroutine(waitAndKillPlant);
    waitAndKillPlant = {};
    goBackToNormalColor = StartCoroutine(BackToNormalFade());
}

void PlantManager::DirectKillPlant() {
    const TankController* tank = myAquarium.get();
    const GrabItem* g = grabItem.get();
    // The first match decides: a plant in both the wrong water and the wrong temperature gets the
    // water reason.
    if (tank && g && g->waterType != tank->GetAquariumWaterType()) {
        plantDeathReasonKey = "PlantWaterTypeDeath";
    } else if (tank && !TemperatureInRange()) {
        plantDeathReasonKey = "PlantTemperatureDeath";
    } else {
        plantDeathReasonKey = "PlantIsDeadShort";
    }
    // A dead plant needs no fade: a fade still running would pull the colour back from red and
    // later replace the reason just stored.
    if (waitAndKillPlant) StopCoroutine(waitAndKillPlant);
    waitAndKillPlant = {};
    SetColor(_deadPlantColor, 1.0f);
    IsPlantDead = true;
}

void PlantManager::Revive() {
    SetColor(_basePlantColor, 0.0f);
    plantDeathReasonKey.clear();
    IsPlantDead = false;
    // The old date has to go, or the next step would find it already passed and kill the plant
    // again.
    PlannedDeathDate = engine::DateTime::MinValue();
}

SatisfactionModule::SatisfactionSources PlantManager::PrepareSatisfactionSourcesData() const {
    const TankController* tank = myAquarium.get();
    return SourcesAt(tank ? tank->GetCurrentAquariumTemperature() : 0.0f);
}

SatisfactionModule::SatisfactionSources PlantManager::SourcesAt(float temperature) const {
    // Only the temperature is evaluated for plants; the rest carry the lowest values.
    return SatisfactionModule::SatisfactionSources(
        -FLT_MAX, -FLT_MAX, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN,
        temperature, plantScriptable ? plantScriptable->minTemperature : 0,
        plantScriptable ? plantScriptable->maxTemperature : 0);
}

// ---- info bubble ----

InfoBubbleFlags PlantManager::GetInfoBubbleFlags() const {
    InfoBubbleFlags f;
    // The tank test keeps a plant outside any tank from being reported as having a bad
    // temperature.
    f.invalidTemperature = myAquarium && !TemperatureInRange();
    f.awaitingLevelUp = _satisfactionModule.CanLevelUp();
    f.dead = IsPlantDead;
    return f;
}

std::optional<float> PlantManager::SecondsToDeath() const {
    if (IsPlantDead || !canGrow || !myAquarium) return std::nullopt;
    // The planned date is on the clock of play, whatever the game speed.
    if (HasPlannedDeath())
        return std::max(0.0f, static_cast<float>((PlannedDeathDate - engine::Clock::UtcNow()).TotalSeconds()));
    // Out of range but not yet planned: the next step will set a date this far ahead.
    if (!TemperatureInRange()) return TimeAfterPlantDie;
    return std::nullopt;
}

void PlantManager::UpdateInfoBubble() {
    // No bubble canvas, nothing to refresh.
    InfoBubblesCanvas* canvas = _infoBubblesCanvas.get();
    if (!canvas) return;
    const float now = engine::Time::unscaledTime();
    if (_nextInfoBubbleUpdate >= 0.0f && now < _nextInfoBubbleUpdate) return;
    // A plant in trouble always has less than an hour left (70 s).
    canvas->PerformUpdate(GetInfoBubbleFlags(), SecondsToDeath().has_value());
    // Counted from this refresh and not from the old deadline, so a long frame brings one refresh
    // instead of several late ones.
    _nextInfoBubbleUpdate = now + InfoBubbleUpdateDelay;
}

// ---- colour ----

engine::Material* PlantManager::OwnMaterial() {
    engine::MeshRenderer* r = plantRenderer.get();
    if (!r) return nullptr;
    // The copy is made once and kept for the plant's life. Without a renderer or a material there
    // is nothing to copy and the caller gets nullptr.
    if (!deadPlantMaterial) {
        engine::MaterialPtr current = r->sharedMaterial();
        if (!current) return nullptr;
        deadPlantMaterial = current->Clone();
    }
    // Puts the copy back if the renderer has since been given another material.
    if (r->sharedMaterial() != deadPlantMaterial) r->SetSharedMaterial(deadPlantMaterial);
    return deadPlantMaterial.get();
}

void PlantManager::SetColor(const engine::Color& color, float redness) {
    engine::Material* m = OwnMaterial();
    if (!m) return;
    // Remembered so that the next fade can start from the blend now showing.
    _redness = engine::Mathf::Clamp01(redness);
    m->SetColor(PlantColorProperty, color);
    // The dead colour takes the plant's own alpha, so transparency does not change with the blend.
    // A base red of 1.0 at redness 0.5 becomes about 0.77.
    m->SetColor("_Color", engine::Color::Lerp(_baseAlbedo, DeadAlbedo.WithAlpha(_baseAlbedo.a), _redness));
}

engine::Color PlantManager::CurrentColor() const {
    const engine::MeshRenderer* r = plantRenderer.get();
    engine::MaterialPtr m = r ? r->sharedMaterial() : nullptr;
    return m ? m->GetColor(PlantColorProperty) : engine::Color::white();
}

engine::Routine PlantManager::DyingFade() {
    OwnMaterial();
    const engine::Color from = CurrentColor();
    const float fromRedness = _redness;
    float p = 0.0f;
    while (true) {
        // Progress is a share of the 70 s, so 35 s of frame time give 0.5.
        p += engine::Time::deltaTime() / TimeAfterPlantDie;
        const float k = engine::Mathf::Clamp01(p);
        // Redness covers only what is left to go: starting at 0.4, half way gives 0.4 + 0.6 * 0.5
        // = 0.7.
        SetColor(engine::Color::Lerp(from, _deadPlantColor, k), fromRedness + (1.0f - fromRedness) * k);
        if (p >= 1.0f) break;
        co_await engine::NextFrame();
    }
    // The temperature reason is stored only if it holds at this moment; otherwise the key keeps
    // what it had.
    if (myAquarium && !TemperatureInRange()) plantDeathReasonKey = "PlantTemperatureDeath";
    // Must be set before the cost is updated, since PlantCost gives 0 only for a dead plant.
    IsPlantDead = true;
    UpdatePlantCost();
    HudRefresh::Request();
    // The routine clears its own handle, so later code does not try to stop a fade that has ended.
    waitAndKillPlant = {};
}

engine::Routine PlantManager::BackToNormalFade() {
    const engine::Color from = CurrentColor();
    const float fromRedness = _redness;
    float s = 0.0f;
    while (true) {
        s += engine::Time::deltaTime();
        const float k = engine::Mathf::Clamp01(s / BackToNormalSeconds);
        // Redness falls in step with the colour: from 0.6, after 1 s of the 2 s, it is 0.3.
        SetColor(engine::Color::Lerp(from, _basePlantColor, k), fromRedness * (1.0f - k));
        if (s >= BackToNormalSeconds) break;
        co_await engine::NextFrame();
    }
    goBackToNormalColor = {};
}

}  // namespace game
