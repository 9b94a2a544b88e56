/*
 * Settles a placed object by switching its rigid body between simulated and kinematic, and answers
 * for its cost, category, name and dirty look. Awake has to run before the first ground ray,
 * because it builds the floor mask the ray uses; Start then links the sibling components. Update
 * drives three timers and compares GroundDistance with GroundThreshold to tell support from a gap.
 * Body, SetHeaterTemperature and ApplyDirtyLook look their component up again when it is not yet
 * known, so they do not depend on Start having run.
 */
#include "game/aquarium/GrabItem.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/ItemLayers.h"
#include "game/aquarium/PlacedPlant.h"
#include "game/data/GameData.h"
#include "game/data/GrabItemSaveList.h"
#include "game/data/Item.h"
#include "game/localization/LocalizedTexts.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

namespace {
constexpr float RestSpeed = 0.01f;
constexpr float GroundRayLength = 20.0f;
// A resting object counts as supported while the floor is no farther below its origin than its
// collider's height divided by this.
constexpr float GroundHeightDivisor = 1.75f;
}  // namespace

void GrabItem::Awake() {
    _aquariumFloorMask = ItemLayers::PlacedObjectMask() | engine::LayerMask::GetMask({"AquariumBackground"});
    engine::Transform* parent = transform()->parent();
    itemHolder = parent ? parent->gameObject() : nullptr;
    // Loading restores the saved fields before it calls Awake, so the catalogue price must not
    // overwrite a restored cost.
    if (objectAssetItem && !loadedFromSave) itemCost = objectAssetItem->itemCost;
    renderer = GetComponent<engine::MeshRenderer>();
    plantManager = GetComponent<PlacedPlant>();
    if (objectAssetItem) waterType = objectAssetItem->waterType;
}

void GrabItem::Start() {
    heaterManager = GetComponent<HeaterManager>();
    inspectItem = GetComponent<InspectItem>();
    itemRigidbody = GetComponent<engine::Rigidbody>();
}

engine::Rigidbody* GrabItem::Body() {
    if (!itemRigidbody) itemRigidbody = GetComponent<engine::Rigidbody>();
    return itemRigidbody.get();
}

float GrabItem::GroundThreshold() const {
    auto* collider = GetComponent<engine::Collider>();
    const float height = collider ? collider->bounds().size().y : 0.0f;
    // A collider 3.5 high gives 3.5 / 1.75 = 2.0, so a floor up to 2.0 below the origin still
    // counts as support. Without a collider the threshold is 0.
    return height / GroundHeightDivisor;
}

float GrabItem::GroundDistance() const {
    engine::Transform* t = transform();
    engine::Vector3 down = (-t->up()).normalized();
    engine::RaycastHit hit;
    // The ray sees only the layers in the mask and ends after 20 units. A miss returns -1, which
    // callers can tell from a real hit at distance 0.
    if (!engine::Physics::Raycast(t->position(), down, hit, GroundRayLength, _aquariumFloorMask)) return -1.0f;
    return hit.distance;
}

void GrabItem::Update() {
    if (!(_isPlaced || loadedFromSave) || isPlaceableOnWall || _isKinematicCheckLocked) return;
    const float dt = engine::Time::deltaTime();
    engine::Rigidbody* body = Body();

    // Rest detection: game time without motion freezes the body.
    if (body && !body->isKinematic() && body->speed() < RestSpeed) {
        // The frame time is scaled by the game speed: at a factor of 2 the body freezes after one
        // real second instead of two.
        _noObjMovementTimer += dt * static_cast<float>(SavedValueBetweenScenes::SpeedAcceleration);
        if (_noObjMovementTimer >= MaxNoObjMovementTime) body->SetIsKinematic(true);
    } else {
        // A body that is already kinematic also lands here, so after a release the rest time
        // counts from zero again.
        _noObjMovementTimer = 0.0f;
    }

    // Ground loss: a frozen object checks every ToGroundCheckCd whether its support is still there.
    if (_toGroundCheckTimer > ToGroundCheckCd) {
        if (!_isFalling && CheckItemIsStatic()) {
            const float distance = GroundDistance();
            // A ray that hits nothing gives no verdict: the object stays frozen and is asked again
            // at the next check.
            if (distance >= 0.0f && distance > GroundThreshold()) {
                // The landing count is cleared before the fall starts, so time from an earlier
                // landing cannot shorten this one.
                _onGroundTime = 0.0f;
                _isFalling = true;
                SetIsItemStatic(false);
            }
        }
        _toGroundCheckTimer = 0.0f;
    }

    // Landing: OnGroundTimeToStatic on new ground freezes it again.
    if (_isFalling) {
        const float distance = GroundDistance();
        if (distance >= 0.0f) {
            if (distance <= GroundThreshold()) {
                _onGroundTime += dt;
                if (_onGroundTime >= OnGroundTimeToStatic) {
                    _isFalling = false;
                    SetIsItemStatic(true);
                }
            } else {
                // Ground contact has to be continuous: a gap beyond the threshold restarts the
                // second. A ray that misses neither adds to the count nor clears it.
                _onGroundTime = 0.0f;
            }
        }
    }

    _toGroundCheckTimer += dt;
}

float GrabItem::GetItemCost() const {
    if (plantManager) return static_cast<float>(plantManager->PlantCost());
    return itemCost;
}

ItemCategory GrabItem::GetItemCategory() const { return objectAssetItem ? objectAssetItem->itemCategory : ItemCategory::None; }

std::string GrabItem::GetLocalizedName() const {
    if (!objectAssetItem) return {};
    return LocalizedTexts::Get(objectAssetItem->_name);
}

void GrabItem::SetIsItemStatic(bool isStaticValue) {
    if (engine::Rigidbody* body = Body()) body->SetIsKinematic(isStaticValue);
}

bool GrabItem::CheckItemIsStatic() const {
    // A const method cannot store the lookup as Body does, so it searches each time until the
    // reference is filled.
    engine::Rigidbody* body = itemRigidbody ? itemRigidbody.get() : GetComponent<engine::Rigidbody>();
    return body && body->isKinematic();
}

void GrabItem::SetHeaterTemperature(int temperature) {
    if (!heaterManager) heaterManager = GetComponent<HeaterManager>();
    if (heaterManager) heaterManager->SetNewHeaterTemperature(temperature);
}

void GrabItem::SetItemIsDirtyValue(bool isDirtyValue) {
    isItemDirty = isDirtyValue;
    if (isDirtyValue) ApplyDirtyLook();
}

int GrabItem::SaveId(const Item* item) {
    // The save list takes precedence while it exists; otherwise the shared game data supplies the
    // identifier.
    if (auto* list = GrabItemSaveList::grabItemSaveList.get()) return list->GetItemID(item);
    return GameData::Shared().GetSaveId(item);
}

void GrabItem::ApplyDirtyLook() {
    const int saveId = SaveId(objectAssetItem);
    // Items other than the listed filters keep their material; for them only the isItemDirty flag
    // changes.
    if (std::find(std::begin(DirtyFilterSaveIds), std::end(DirtyFilterSaveIds), saveId) == std::end(DirtyFilterSaveIds)) return;
    AquariumEditorManager* editor = AquariumEditorManager::aquariumEditorManager;
    engine::MaterialPtr dirty = editor ? editor->dirtyFilterMaterial : nullptr;
    if (!dirty) return;
    if (!renderer) renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    std::vector<engine::MaterialPtr> materials = renderer->sharedMaterials();
    if (materials.empty()) {
        materials.push_back(dirty);
    } else {
        // Only the first slot is swapped, so a mesh with several materials keeps the rest.
        materials[0] = dirty;
    }
    renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace game
