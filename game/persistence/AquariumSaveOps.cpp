/*
 * Turns a live tank into a record and a record back into a live tank. Saving sorts the fish by
 * species so that the per-fish lists line up with the species counts. Loading empties the spawner,
 * then rebuilds fish, soil, water, placed objects and wall backgrounds in that order, and last
 * starts a routine that replays the time since the save over as many frames as it needs. Once that
 * replay ends, a further routine records the tank again a frame later. A fish, object or
 * background that cannot be rebuilt is skipped and reported to the save manager as a loss.
 */
#include "game/persistence/TankSaver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/JsonDates.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/Background.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/ItemLayers.h"
#include "game/aquarium/PlacedItemTemplate.h"
#include "game/aquarium/PutSoil.h"
#include "game/aquarium/TankController.h"
#include "game/aquarium/WaterManager.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/AquariumSO.h"
#include "game/data/FishPlaceableItem.h"
#include "game/data/FishScriptable.h"
#include "game/data/GrabItemSaveList.h"
#include "game/data/ItemCategory.h"
#include "game/data/PlaceableItem.h"
#include "game/localization/LocalizedTexts.h"
#include "game/persistence/CatchUpClock.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/LoadingProgress.h"
#include "game/persistence/OfflineCatchUp.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

using engine::Log;
using engine::Str;

namespace {

// Drag given to the body of a restored object while the object is still being built.
constexpr float LoadedItemDrag = 14.0f;

// Something of the record could not be rebuilt: the save manager keeps the document.
void NoteLoss(int fish, int objects, int values = 0) {
    // The callers write their own error lines, so without a save manager a loss still shows in the
    // log.
    if (DesignerSaveManager* saves = DesignerSaveManager::designerSaveManager.get())
        saves->NoteLoadLoss(fish, objects, values);
}

// Null for an index past the end, so a list that an older record lacks, or holds too short, reads
// as no value. The pointer leads into the record itself and is good only while that list stays
// unchanged.
template <class T>
const T* At(const std::vector<T>& list, size_t i) {
    return i < list.size() ? &list[i] : nullptr;
}
// A vector of bool packs its elements into bits and has no bool to point at, so At cannot serve
// it. The value comes back as a copy, and nullopt stands for a missing entry.
std::optional<bool> BoolAt(const std::vector<bool>& list, size_t i) {
    if (i < list.size()) return static_cast<bool>(list[i]);
    return std::nullopt;
}

// "[-][d.]hh:mm:ss[.fffffff]", the usual text of a time span.
std::string SpanText(engine::TimeSpan span) {
    int64_t t = span.ticks;
    std::string sign;
    if (t < 0) {
        sign = "-";
        // Negating INT64_MIN would overflow, so that one value is written as INT64_MAX, a single
        // tick short.
        t = t == INT64_MIN ? INT64_MAX : -t;
    }
    // Each unit is divided out of the whole span and then reduced by the size of the next larger
    // unit. A span of 93784 seconds gives 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4
    // seconds, written 1.02:03:04.
    const int64_t days = t / engine::TimeSpan::TicksPerDay;
    const int64_t hours = (t / engine::TimeSpan::TicksPerHour) % 24;
    const int64_t minutes = (t / engine::TimeSpan::TicksPerMinute) % 60;
    const int64_t seconds = (t / engine::TimeSpan::TicksPerSecond) % 60;
    const int64_t fraction = t % engine::TimeSpan::TicksPerSecond;
    char buf[64];
    if (days)
        std::snprintf(buf, sizeof buf, "%lld.%02lld:%02lld:%02lld", static_cast<long long>(days),
                      static_cast<long long>(hours), static_cast<long long>(minutes), static_cast<long long>(seconds));
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    std::string out = sign + buf;
    // Padding to seven digits keeps the leading zeros that give the fraction its size: 5000 ticks
    // are written .0005000, not .5000. A whole number of seconds gets no fraction.
    if (fraction) {
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
        out += buf;
    }
    return out;
}

// The record form carries its quotes, which the log line does not want, so the first and last
// characters are dropped. Text shorter than two characters is returned as it is; size() - 2 would
// wrap round for it.
std::string DateText(engine::DateTime date) {
    std::string text = engine::WriteRecordDate(date);
    return text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
}

// Null both for no ground and for a ground without a renderer, so callers need to test only the
// result.
engine::MeshRenderer* SoilRenderer(const engine::GameObject* ground) {
    return ground ? ground->GetComponent<engine::MeshRenderer>() : nullptr;
}

// Moves one fish to its saved place a frame after it was spawned (it has run its start steps by
// then, which put it at the spawner). Used when skipped entries put the fish at another index of
// the spawner's list than of the record.
engine::Routine MoveFishNextFrame(engine::Ref<SchoolChild> fish, engine::Vector3 localPosition) {
    co_await engine::NextFrame();
    // Tested after the wait, since the fish may have been destroyed in the meantime.
    if (fish) fish->SetNewLocalPosition(localPosition);
}

// Routines of a tank run on the tank; an inactive tank cannot run any, so its routines run on the
// save manager instead (each checks that its tank still exists after every wait).
void StartTankRoutine(TankController& tank, engine::Routine routine) {
    engine::Component* owner = &tank;
    if (!tank.gameObject()->activeInHierarchy()) {
        owner = DesignerSaveManager::designerSaveManager.get();
        // The save manager can run routines only while it is active itself. With no usable owner
        // the step is dropped with an error line, and the load goes on.
        if (!owner || !owner->gameObject()->activeInHierarchy()) {
            Log::Error("An inactive tank's load step has nothing to run on and is skipped");
            return;
        }
    }
    owner->StartCoroutine(std::move(routine));
}

// The name of a fish's species' catalogue item (a text key).
std::string SpeciesItemName(const SchoolChild* fish) {
    // Empty when the fish has no species or the species no catalogue item. RestoreFishName then
    // takes any saved name that is not empty as the player's own.
    const FishScriptable* species = fish->fishSetup;
    const FishPlaceableItem* item = species ? species->FishPlaceableItem() : nullptr;
    return item ? item->Name() : std::string();
}

// What the save keeps as a fish's name: the name the player gave it, else its species' item name.
std::string FishCustomName(const SchoolChild* fish) {
    const InspectItem* inspect = fish->GetComponent<InspectItem>();
    if (inspect && !inspect->GetFishCustomName().empty()) return inspect->GetFishCustomName();
    return SpeciesItemName(fish);
}

// A saved name other than the species' item name is the player's name for the fish.
void RestoreFishName(SchoolChild* fish, const std::string* saved) {
    // FishCustomName writes the species' item name for a fish without a name of its own, so an
    // equal name must not be set here: it would turn the default into a custom name.
    InspectItem* inspect = fish->GetComponent<InspectItem>();
    if (!inspect || !saved || saved->empty() || *saved == SpeciesItemName(fish)) return;
    inspect->SetHaveNewCustomName(*saved);
}

// Two indexes run side by side. k counts fish through the whole record and reads the per-fish
// lists, while listIndex is the fish's place in the spawner's list. With counts {2, 0, 3}, k 0 and
// 1 are species 0 and k 2 to 4 are species 2. A fish that cannot be created still uses up its k
// but gets no place in the spawner, so from there on the two differ.
void LoadFish(TankController& tank, const AquariumData& d) {
    SchoolController* spawner = tank.GetSchoolController();
    const int speciesCount = spawner ? spawner->SpeciesTemplateCount() : 0;
    // A record without positions leaves the fish where their start steps put them.
    const bool hasPositions = !d.fishCurrentPositionList.empty();
    // A fish is restored when the record holds anything about it; fields it lacks keep a new
    // fish's values.
    const size_t fishData =
        std::max({d.fishHunger.size(), d.plannedFishDeathData.size(), d.deadFishReasonToLocalizeList.size(),
                  d.fishNewNameList.size(), d.fishSatisfactionData.size(), d.isFishDeadList.size()});
    bool shortData = false;
    size_t k = 0;
    int loaded = 0;
    for (size_t s = 0; s < d.fishInAquariumList.size(); ++s) {
        const int32_t count = d.fishInAquariumList[s];
        // Zero is the normal entry for a species with no fish. A negative count cannot say how
        // many entries belong to it, so k stays where it is.
        if (count <= 0) {
            if (count < 0) Log::Error(Str("Saved fish count ", count, " of species ", s, " is negative; skipped"));
            continue;
        }
        if (static_cast<int>(s) >= speciesCount) {
            Log::Error(Str("Saved species index ", s, " is not a species of this tank (", speciesCount,
                           " species); its ", count, " fish are skipped"));
            NoteLoss(count, 0);
            k += static_cast<size_t>(count);
            continue;
        }
        for (int32_t j = 0; j < count; ++j, ++k) {
            // The longest of the six lists above sets the limit. If the counts add up to 5 and the
            // longest list has 4 entries, the fish with k = 3 is still restored and k = 4 ends the
            // loading of fish. Positions are left out of the limit, so a position alone does not
            // bring back a fish.
            if (k >= fishData) {
                shortData = true;
                break;
            }
            // UpdateFishAmount takes no arguments: the species reaches the spawner through
            // addFishID and the wanted total through _childAmount, so both must be set before the
            // call.
            spawner->addFishID = static_cast<int32_t>(s);
            // LoadAquarium leaves the spawner disabled with a wanted total of 1, so the first fish
            // only needs it enabled. Raising the total for that fish as well would ask for two.
            // Later fish each raise it by one.
            if (spawner->enabled()) {
                spawner->_childAmount += 1;
            } else {
                spawner->SetEnabled(true);
            }
            const size_t before = spawner->_roamers.size();
            spawner->UpdateFishAmount();
            // Growth of the list is the sign that a fish was made, and the new one is taken from
            // its end.
            if (spawner->_roamers.size() <= before || !spawner->_roamers.back()) {
                Log::Error(Str("A fish of species ", s, " could not be created; skipped"));
                NoteLoss(1, 0);
                // Or the spawner would try again every frame.
                spawner->_childAmount = spawner->FishCount();
                // The loop still advances k, so the next fish reads its own entries and not those
                // of the one that failed.
                continue;
            }
            ++loaded;
            SchoolChild* fish = spawner->_roamers.back().get();
            const size_t listIndex = spawner->_roamers.size() - 1;

            fish->GrowFish();
            if (const float* h = At(d.fishHunger, k)) fish->SetHungerLvl(*h);
            if (const std::string* sat = At(d.fishSatisfactionData, k)) fish->SatisfactionModule().FromJson(*sat);
            if (hasPositions) {
                // While no fish was skipped, one number finds both the saved position and the fish
                // a frame later. After one failure, record entry 3 belongs to the spawner's fish
                // 2, so the fish itself and its position are handed over instead.
                if (listIndex == k) {
                    StartTankRoutine(tank, TankSaver::WaitFrameAndLoadFishPlace(&tank, d, static_cast<int>(k)));
                } else if (const engine::Vector3* p = At(d.fishCurrentPositionList, k)) {
                    StartTankRoutine(tank, MoveFishNextFrame(fish, *p));
                }
            }
            fish->Initialize();
            RestoreFishName(fish, At(d.fishNewNameList, k));
            if (const float* t = At(d.plannedFishDeathData, k)) fish->CatchFish().TimeToDie = *t;
            const std::string* reason = At(d.deadFishReasonToLocalizeList, k);
            const std::string key = reason ? *reason : std::string();
            // A missing entry counts as alive. For a dead fish SetDieReason gets the key, while
            // the kill gets the text in the current language; an empty key is passed on without a
            // lookup.
            if (BoolAt(d.isFishDeadList, k).value_or(false)) {
                fish->CatchFish().SetDieReason(key);
                fish->CatchFish().KillFishInAquarium(key.empty() ? key : LocalizedTexts::Get(key));
            } else if (!key.empty()) {
                // A dying fish keeps the reason of its countdown (restored above), so the next
                // save writes what this one read.
                fish->CatchFish().SetDieReason(key);
            }
        }
        // The inner break left only this species. Later species would start at the same exhausted
        // k, so the outer loop ends too.
        if (shortData) break;
    }
    if (shortData) {
        Log::Error(Str("The tank record counts more fish than it holds data for; ", loaded, " fish are loaded"));
        // One loss is noted however many fish are missing; the error line gives the number that
        // was loaded.
        NoteLoss(1, 0);
    }
}

void LoadSoil(TankController& tank, const AquariumData& d) {
    engine::GameObject* ground = tank.GetNewGround();
    if (!ground) return;
    ground->transform()->SetLocalPosition(d.newGroundLocalPosition);
    ground->SetLayer(engine::LayerMask::NameToLayer("AquariumItem"));

    AquariumEditorManager* editor = AquariumEditorManager::aquariumEditorManager;
    // A missing editor and an unknown number end alike: the soil already has its saved place and
    // layer, its look and tiling stay as they were, and one value counts as lost.
    engine::MaterialPtr material = editor ? editor->GetMaterialByNumber(d.numberOfGroundMaterial) : nullptr;
    if (!material) {
        Log::Error(Str("Saved soil number ", d.numberOfGroundMaterial, " names no soil material; the soil keeps its look"));
        NoteLoss(0, 0, 1);
        return;
    }
    // Own copies on the renderers: the tiling is per tank and must not change the shared soil asset,
    // whose own texture scale is the multiplier below.
    engine::MeshRenderer* soilRenderer = SoilRenderer(ground);
    if (soilRenderer) {
        // The shared material goes on first and the tiling is then written to the renderer's own
        // copy of it. In the reverse order the assignment would replace the copy that had just
        // been scaled.
        soilRenderer->SetSharedMaterial(material);
        soilRenderer->material()->SetMainTextureScale(engine::Vector2(d.groundXTilling, d.groundYTilling));
    }
    // The collider holder shows the same material at its own tiling. When it is the soil's own
    // renderer, the tiling just restored is what the player saw and stays.
    PutSoil* soil = tank.GetPutSoil();
    if (!soil) return;
    soil->TakeRenderers();
    engine::MeshRenderer* holder = soil->GetNewGroundColliderRenderer();
    if (!holder || holder == soilRenderer) return;
    engine::Vector2 scale(soil->XColliderTilling, soil->YColliderTilling);
    // Multiplied per axis: a tiling of 2 by 3 with a material scale of 0.5 by 2 gives 1 by 6. The
    // scale is read from the shared material, because the soil renderer's copy now carries the
    // tank's saved tiling.
    if (soil->allowUseMaterialTillingMultiplie) {
        const engine::Vector2 own = material->mainTextureScale();
        scale = engine::Vector2(scale.x * own.x, scale.y * own.y);
    }
    holder->SetSharedMaterial(material);
    holder->material()->SetMainTextureScale(scale);
}

void LoadPlacedObjects(TankController& tank, const AquariumData& d, engine::DateTime saveTime) {
    IsAquariumEmpty* contents = tank.IsAquariumEmpty();
    GrabItemSaveList* saveIds = GrabItemSaveList::grabItemSaveList.get();
    const size_t count = d.decorationIDList.size();
    // These two lists count only when they have exactly one entry per object; with any other
    // length the whole list is ignored. The remaining lists are read entry by entry, and a missing
    // entry leaves a default.
    const bool plantDeadListFits = d.isPlantDeadList.size() == count;
    const bool staticListFits = d.decorationStaticList.size() == count;
    const std::optional<engine::DateTime> recordTime = engine::ParseDate(d.saveTime);

    for (size_t i = 0; i < count; ++i) {
        // The parent position is the one placement value an object cannot do without. With 5
        // identifiers and 3 positions, objects 3 and 4 are skipped and noted as two losses.
        if (i >= d.decorationParentPositionList.size()) {
            Log::Error("To many items in aquariums to load (more ID than real data about decoration");
            NoteLoss(0, 1);
            continue;
        }
        const int32_t saveId = d.decorationIDList[i];
        Item* item = saveIds ? saveIds->GetItemToSpawn(saveId) : nullptr;
        // The cast of a null item is null too, so a missing identifier list, an unknown identifier
        // and an item that cannot be placed all end in an empty template name and the same error.
        auto* placeable = dynamic_cast<PlaceableItem*>(item);
        const std::string templateName = placeable ? PlacedItemTemplate::For(*placeable) : std::string();
        if (templateName.empty()) {
            Log::Error(Str("Saved object ", i, " has save identifier ", saveId,
                           ", which names no placeable item; skipped"));
            NoteLoss(0, 1);
            continue;
        }
        // Declared outside the build scope because the steps after it still need both.
        GrabItem* grab = nullptr;
        engine::Rigidbody* body = nullptr;
        {
            // The object comes to life (and its body and collider join the physics world) once, when
            // this scope ends: in its place, on its layer, kinematic, a plant's collider a trigger.
            // Joining first and then changing all that cost a pair search per change.
            engine::BuildScope build;
            engine::GameObject* holder = engine::Runtime::Get().Instantiate(templateName);
            grab = holder ? holder->GetComponentInChildren<GrabItem>(true) : nullptr;
            if (!grab) {
                Log::Error(Str("Saved object ", i, " (save identifier ", saveId, ") has no placed-item part; skipped"));
                NoteLoss(0, 1);
                if (holder) engine::Destroy(holder);
                continue;
            }

            engine::Transform* h = holder->transform();
            h->SetParent(tank.transform(), false);
            h->SetLocalPosition(d.decorationParentPositionList[i]);
            // Placement is saved on two levels: the parent lists describe the holder and the other
            // lists its first child. A template without a child takes only the holder's values,
            // and a rotation or scale missing from the record leaves the template's own.
            engine::Transform* child = h->childCount() > 0 ? h->GetChild(0) : nullptr;
            if (child)
                if (const engine::Vector3* p = At(d.decorationPositionList, i)) child->SetLocalPosition(*p);
            if (const engine::Quaternion* q = At(d.decorationParentRotationList, i)) h->SetLocalRotation(*q);
            if (child)
                if (const engine::Quaternion* q = At(d.decorationRotationList, i)) child->SetLocalRotation(*q);
            if (const engine::Vector3* s = At(d.decorationParentScaleList, i)) h->SetLocalScale(*s);

            body = grab->GetComponent<engine::Rigidbody>();
            if (body) {
                body->SetDrag(LoadedItemDrag);
                body->SetIsKinematic(true);
            }
            if (grab->isPlantObject)
                if (auto* collider = grab->GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
            grab->gameObject()->SetLayer(grab->isPlantObject || grab->isPlaceableOnWall
                                             ? ItemLayers::RestoredPlantOrWallObject
                                             : ItemLayers::RestoredObject);
        }

        // A template shared by several items learns its item here.
        if (!grab->objectAssetItem) grab->objectAssetItem = placeable;
        grab->isItemDirty = BoolAt(d.itemIsDirtyList, i).value_or(false);
        if (grab->isItemDirty) grab->SetItemIsDirtyValue(true);
        grab->isInCorrectPlace = true;
        const float* cost = At(d.objectTempItemCostList, i);
        // The test is on the pointer and not on the amount, so a saved cost of 0 is kept; only a
        // missing entry falls back to the catalogue cost.
        grab->itemCost = cost ? *cost : placeable->itemCost;
        grab->loadedFromSave = true;
        // Called directly, so that both have run before the plant, static and heater steps below
        // touch the object. The flags and cost above are set first, so that Awake and Start can
        // already see them.
        grab->Awake();
        grab->Start();

        if (grab->isPlantObject) {
            PlantManager* plant = grab->GetComponent<PlantManager>();
            if (plant && !grab->isSurfaceItem) {
                plant->EnablePlantGrow();
                // A growing plant reads its tank's temperature; the loader knows the tank even when
                // the inspection part does not yet.
                if (!plant->myAquarium) plant->myAquarium = &tank;
            }
            if (plant && plantDeadListFits && d.isPlantDeadList[i]) plant->DirectKillPlant();
            // Being a plant object is not enough here: satisfaction and planned death are restored
            // only when the item's category is a plant as well.
            if (plant && ItemCategoryExtensions::IsPlant(grab->GetItemCategory())) {
                if (const std::string* sat = At(d.plantsSatisfactionData, i)) plant->SatisfactionModule().FromJson(*sat);
                const std::string* planned = At(d.plantsPlannedDeathData, i);
                // A missing or unreadable date becomes MinValue, and the plant is still restored.
                plant->PlannedDeathDate =
                    planned ? engine::ParseDate(*planned).value_or(engine::DateTime::MinValue()) : engine::DateTime::MinValue();
                // The record's own time comes first; the caller's saveTime steps in only when that
                // text cannot be parsed.
                plant->OfflineSimulationTime = recordTime.value_or(saveTime);
            }
        }

        if (staticListFits && d.decorationStaticList[i]) {
            grab->SetIsItemStatic(true);
            if (body) {
                body->SetIsKinematic(true);
                body->SetUseGravity(false);
            }
        }
        // The temperature list has an entry for every object so that i fits it too, but only
        // heaters take theirs.
        if (grab->baseItemName == "heater") {
            if (body) body->SetIsKinematic(true);
            if (const int32_t* t = At(d.heaterTemperatureList, i)) grab->SetHeaterTemperature(*t);
        }
        // Added last, when its state is restored. A skipped object never gets this far, so the
        // tracker holds no empty place for it.
        if (contents) contents->AddItemInAquarium(grab);
    }
}

// Hangs the record's wall backgrounds again; an entry whose wall or item the tank cannot take is
// skipped with an error line.
void LoadWallBackgrounds(TankController& tank, const AquariumData& d) {
    if (d.wallBackgrounds.empty()) return;
    Background* walls = tank.gameObject()->GetComponent<Background>();
    GrabItemSaveList* saveIds = GrabItemSaveList::grabItemSaveList.get();
    for (size_t i = 0; i < d.wallBackgrounds.size(); ++i) {
        const SavedWallBackground& saved = d.wallBackgrounds[i];
        if (!walls || !walls->WallTransform(saved.wall)) {
            Log::Error(Str("Saved background ", i, " is on wall ", saved.wall, ", which this tank does not have; skipped"));
            NoteLoss(0, 1);
            continue;
        }
        auto* item = dynamic_cast<PlaceableItem*>(saveIds ? saveIds->GetItemToSpawn(saved.itemID) : nullptr);
        // The identifier may name a placeable item of some other category, so the category is
        // checked as well as the cast.
        if (!item || item->ItemCategory() != ItemCategory::Backgrounds) {
            Log::Error(Str("Saved background ", i, " has save identifier ", saved.itemID,
                           ", which names no background; skipped"));
            NoteLoss(0, 1);
            continue;
        }
        // An unset hook and a wall that refuses the item count as the same loss.
        if (!Background::hangItemOnWall || !Background::hangItemOnWall(*walls, saved.wall, *item, saved.value)) {
            Log::Error(Str("Saved background ", i, " (", item->id, ") could not be hung; skipped"));
            NoteLoss(0, 1);
        }
    }
}

}  // namespace

// A placed fish counts as present while its object exists and still has a parent. The entries
// follow the order of DeadFishListForLoad, and LoadAquarium uses that same order to find the fish
// again.
std::vector<bool> TankSaver::GetListIsFishActive(const TankController& tank) {
    std::vector<bool> out;
    out.reserve(tank.DeadFishListForLoad().size());
    for (const engine::Ref<engine::GameObject>& deadFish : tank.DeadFishListForLoad())
        out.push_back(deadFish && deadFish->transform()->parent() != nullptr);
    return out;
}

AquariumData TankSaver::SaveThisAquarium(const TankController& tank) {
    AquariumData data;
    data.saveTime = engine::WriteRecordDate(engine::Clock::UtcNow());
    const engine::GameObject* tankObject = tank.gameObject();
    data.isEnabled = tankObject->activeInHierarchy();
    data.aquariumPosition = tankObject->transform()->position();
    data.aquariumRotation = tankObject->transform()->rotation();
    data.aquariumTypeNumber = tank.AquariumSO() ? tank.AquariumSO()->aquariumId : 0;
    data.fishInAquariumList = tank.FishInAquariumList();
    data.aquariumWaterType = tank.GetAquariumWaterType();
    data.aquariumTemperature = tank.CurrentTemperature();
    data.isAquariumBlackwater = tank.IsAquariumBlackwater();
    data.isDeadFishEnabledList = GetListIsFishActive(tank);

    // Without a ground the soil fields keep the defaults of a new record.
    if (engine::GameObject* ground = tank.GetNewGround()) {
        data.newGroundLocalPosition = ground->transform()->localPosition();
        if (AquariumEditorManager* editor = AquariumEditorManager::aquariumEditorManager) {
            data.numberOfGroundMaterial = editor->GetMaterialNumber(tank.GetNewGroundMaterial());
        } else {
            Log::Info("Can't find ground material");
        }
        if (engine::MeshRenderer* r = SoilRenderer(ground))
            if (engine::MaterialPtr m = r->sharedMaterial()) {
                data.groundXTilling = m->mainTextureScale().x;
                data.groundYTilling = m->mainTextureScale().y;
            }
    }

    if (const IsAquariumEmpty* contents = tank.IsAquariumEmpty()) {
        data.decorationIDList = contents->decorationsIDList;
        data.plantsSatisfactionData = contents->GetPlantsSatisfactionData();
        data.plantsPlannedDeathData = contents->GetPlantPlannedDeathData();
        data.decorationPositionList = contents->GetDecorationsPositionList();
        data.decorationParentPositionList = contents->GetDecorationsParentPositionList();
        data.decorationParentRotationList = contents->GetDecorationParentRotationList();
        data.decorationRotationList = contents->GetDecorationsRotationList();
        data.decorationParentScaleList = contents->GetDecorationsPatentScaleList();
        data.decorationStaticList = contents->GetDecorationsIsStaticList();
        data.objectTempItemCostList = contents->GetItemCostList();
        data.heaterTemperatureList = contents->GetHeaterTemperatureList();
        data.itemIsDirtyList = contents->GetItemDirtyList();
        data.isPlantDeadList = contents->GetIsPlantDeadList();
    }

    if (const Background* walls = tank.gameObject()->GetComponent<Background>())
        for (int w = 0; w < Background::WallCount; ++w) {
            // A negative identifier means a bare wall, which gets no entry. The entry therefore
            // has to carry its wall number: backgrounds on walls 0 and 2 make two entries, and the
            // second one's index is not its wall.
            const Background::HungItem hung = walls->HungItemOn(w);
            if (hung.itemID >= 0) data.wallBackgrounds.push_back(SavedWallBackground{w, hung.itemID, hung.value});
        }

    std::vector<SchoolChild*> fish = tank.GetSchoolController() ? tank.GetSchoolController()->Fish() : std::vector<SchoolChild*>{};
    // The species counts alone tell LoadFish which entries belong to which species, so the fish
    // must be grouped in species order. The sort is stable, so fish of one species keep their
    // order: species 1, 0, 1 become 0, 1, 1 with the two of species 1 unswapped.
    std::stable_sort(fish.begin(), fish.end(),
                     [](const SchoolChild* a, const SchoolChild* b) { return a->fishID < b->fishID; });
    for (SchoolChild* f : fish) {
        const CatchFish& death = f->CatchFish();
        // Each pass adds exactly one entry to each per-fish list, even an empty one. Leaving one
        // out would give every later fish its neighbour's value.
        data.fishHunger.push_back(f->FishHungerLvl);
        data.fishCurrentPositionList.push_back(f->transform()->localPosition());
        data.fishNewNameList.push_back(FishCustomName(f));
        data.fishSatisfactionData.push_back(f->SatisfactionModule().ToJson());
        data.plannedFishDeathData.push_back(death.TimeToDie);
        // The key of a countdown that was cancelled stays in the record and means nothing: a fish
        // that is neither dying nor dead saves none.
        data.deadFishReasonToLocalizeList.push_back(death.IsFishDead || death.IsDying() ? death.DieReasonToLocalize
                                                                                       : std::string());
        data.isFishDeadList.push_back(death.IsFishDead);
    }
    // Partly caught up: the record holds the tank as of the time replayed so far.
    if (const std::optional<engine::DateTime> stamp = CatchUpClock::StampFor(&tank))
        data.saveTime = engine::WriteRecordDate(*stamp);
    return data;
}
void TankSaver::LoadAquarium(TankController& tank, const AquariumData& aquariumData, engine::DateTime saveTime) {
    const AquariumData& d = aquariumData;
    engine::GameObject* tankObject = tank.gameObject();
    // Set before any routine is started, because StartTankRoutine chooses between the tank and the
    // save manager by this state.
    tankObject->SetActive(d.isEnabled);
    tankObject->transform()->SetPosition(d.aquariumPosition);
    tankObject->transform()->SetRotation(d.aquariumRotation);
    tank.RestoreWaterType(d.aquariumWaterType);

    Log::Info("Start load aquarium");

    SchoolController* spawner = tank.GetSchoolController();
    tank.ResetFishTally(spawner ? spawner->SpeciesTemplateCount() : 0);

    // The old fish are destroyed while the list still leads to them; it is cleared only
    // afterwards.
    if (spawner) {
        for (const engine::Ref<SchoolChild>& old : spawner->_roamers)
            if (old) engine::Destroy(old->gameObject());
    }
    tank.SetCurrentTemperature(d.aquariumTemperature);
    if (spawner) {
        // LoadFish relies on this state: the empty list makes the spawner's index start level with
        // the record's.
        spawner->_roamers.clear();
        spawner->_childAmount = 1;
        spawner->SetEnabled(false);
    }

    LoadFish(tank, d);

    if (d.isAquariumBlackwater) tank.MakeAquariumBlackwaterFromLoad();
    Log::Info("fish loaded");

    LoadSoil(tank, d);
    Log::Info("ground loaded");

    WaterManager* water = tank.GetWaterManagerScript();
    if (!water) water = tank.GetComponent<WaterManager>();
    if (water) water->SetValuesWaterFull();
    tank.SetAquariumFull();
    Log::Info("before fish loaded");

    const std::vector<engine::Ref<engine::GameObject>>& placedFish = tank.DeadFishListForLoad();
    for (size_t j = 0; j < placedFish.size(); ++j) {
        // Matched by index with what GetListIsFishActive saved. Only a stored false removes a
        // fish: {true, false} for three placed fish destroys the second and leaves the third,
        // which has no entry.
        const std::optional<bool> present = BoolAt(d.isDeadFishEnabledList, j);
        if (present.has_value() && !*present && placedFish[j]) engine::Destroy(placedFish[j].get());
    }

    LoadPlacedObjects(tank, d, saveTime);
    LoadWallBackgrounds(tank, d);

    // Started last, so that the first replayed step already finds the fish, soil and objects in
    // place.
    StartTankRoutine(tank, SimulateOfflineProgression(&tank, saveTime, 250.0f));
}

// fishSpawnCounter indexes both the record's positions and the spawner's list, so it fits only
// when the two agree, which LoadFish checks before using this routine.
engine::Routine TankSaver::WaitFrameAndLoadFishPlace(engine::Ref<TankController> tank, const AquariumData& aquariumData,
                                                     int fishSpawnCounter) {
    // The record may be gone by the next frame (a save rebuilds the list): take the position now.
    std::optional<engine::Vector3> position;
    if (fishSpawnCounter >= 0)
        if (const engine::Vector3* p = At(aquariumData.fishCurrentPositionList, static_cast<size_t>(fishSpawnCounter)))
            position = *p;
    co_await engine::NextFrame();
    if (!tank) co_return;
    SchoolController* spawner = tank->GetSchoolController();
    if (!position || !spawner || fishSpawnCounter < 0) co_return;
    // The spawner's list may have become shorter during the wait.
    if (spawner->_roamers.size() <= static_cast<size_t>(fishSpawnCounter)) co_return;
    if (SchoolChild* fish = spawner->_roamers[static_cast<size_t>(fishSpawnCounter)].get())
        fish->SetNewLocalPosition(*position);
}

engine::Routine TankSaver::SimulateOfflineProgression(engine::Ref<TankController> tank, engine::DateTime saveTime,
                                                      float maxLoopsBetweenUIRefresh) {
    if (!tank) co_return;
    // Negative when the device clock was set back after the save; SpanText writes such a span with
    // its sign.
    const engine::TimeSpan elapsed = engine::Clock::UtcNow() - saveTime;
    Log::Info(Str("Simulating from ", DateText(saveTime), ", for ", SpanText(elapsed)));

    OfflineCatchUp catchUp(*tank, elapsed.TotalSeconds());
    Log::Info(Str("Performing offline simulation for ", catchUp.SecondsLeft(), " seconds"));

    // Saves made before the replay ends are stamped with the time replayed so far; the entry goes
    // when the routine ends in any way (finished, its tank gone, the scene unloaded).
    CatchUpClock::Begin(tank.get(), saveTime);
    // A local object's destructor covers each co_return and also a routine destroyed while it
    // waits. It keeps the plain pointer because the Ref no longer yields the tank once that is
    // gone.
    struct EndOnExit {
        const TankController* tank;
        ~EndOnExit() { CatchUpClock::End(tank); }
    } endOnExit{tank.get()};

    // At least maxLoopsBetweenUIRefresh steps a frame, more while the frame's budget lasts; the
    // loading ends when the last tank of the load has caught up.
    const long minSteps = static_cast<long>(std::max(1.0f, maxLoopsBetweenUIRefresh));
    const int startFrame = engine::Time::frameCount();
    const float startTime = engine::Time::realtimeSinceStartup();
    // Each Join needs exactly one Leave, on the normal way out as well as when the tank
    // disappears; otherwise the load would go on waiting for this tank.
    catchUp.Join();
    while (!catchUp.Done()) {
        // The minimum was raised to at least 1, so a zero or negative argument cannot stall the
        // replay. A fraction is cut off: 250.9 means 250 steps.
        catchUp.RunFrame(minSteps);
        if (catchUp.Done()) break;
        // Noted before the wait, so a save made during it gets the right stamp. With 3600 seconds
        // in total and 3000 left, the tank stands 600 seconds after its save time.
        CatchUpClock::Replayed(tank.get(), catchUp.TotalSeconds() - catchUp.SecondsLeft());
        LoadingProgress::Report(OfflineCatchUp::LoadProgress());
        co_await engine::NextFrame();
        // Only a replay run for an inactive tank outlives its tank; stop, ending the loading if it
        // was the last.
        if (!tank) {
            if (catchUp.Leave()) {
                LoadingProgress::Report(1.0f);
                LoadingProgress::End();
            }
            co_return;
        }
    }

    // Ended before the delayed save, so that SaveThisAquarium finds no stamp and keeps the present
    // time. The guard calls End once more on leaving, so End has to accept a tank whose entry is
    // already gone.
    CatchUpClock::End(tank.get());
    if (catchUp.Leave()) {
        // With nothing to replay the line is left out, but the loading still ends. Both end frames
        // count: from frame 100 to frame 103 is logged as 4 frames.
        if (catchUp.TotalSeconds() > 0.0)
            Log::Info(Str("Offline catch-up of every tank done in ", engine::Time::frameCount() - startFrame + 1,
                          " frames, ", engine::Time::realtimeSinceStartup() - startTime, " s"));
        LoadingProgress::Report(1.0f);
        LoadingProgress::End();
    } else {
        // Other tanks are still catching up, so only the shared progress moves and the loading
        // stays open.
        LoadingProgress::Report(OfflineCatchUp::LoadProgress());
    }
    StartTankRoutine(*tank, PerformDelayedSave(tank));
}

engine::Routine TankSaver::PerformDelayedSave(engine::Ref<TankController> tank) {
    co_await engine::NextFrame();
    // The tank may have been removed during the wait, and there is then nothing to record.
    if (!tank) co_return;
    if (DesignerSaveManager* saves = DesignerSaveManager::designerSaveManager.get()) {
        // This record carries the present time, so loading it does not replay the stretch that was
        // just caught up.
        saves->AddAquariumToList(SaveThisAquarium(*tank));
    } else {
        Log::Error("No save manager: the tank's record is not kept");
    }
}

}  // namespace game
