/*
 * Runs one placement at a time, either of a newly bought item or of an item already in the tank.
 * StartPlacement spawns a kinematic copy above the tank; touches slide it inside the tank's box
 * while a downward ray settles it on the floor, and the arrow buttons turn it. ConfirmPlacement
 * hands the copy to the tank and charges for a new item, while CancelPlacement destroys it. Both
 * finish in EndPlacement, which restores the interface and disables the component. In edit mode
 * the original stays in the tank until confirmation, so that cancelling can restore it.
 */
#include "game/interaction/InAquariumPlacementController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/ui/EventSystem.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/PlantManager.h"
#include "game/data/PlaceableItem.h"
#include "game/interaction/GameplaySystems.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/InAquariumPlacementUI.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/ShopEconomy.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/services/AudioManager.h"
#include "game/session/HudRefresh.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::audioManagerInstance.get()) audio->PlaySoundOneShotInAudioManager(name);
}

OutlineManager* Outlines() {
    GameplaySystems* systems = GameplaySystems::Get();
    return systems ? &systems->OutlineManager() : nullptr;
}

// True when the collider belongs to `root` or one of its children.
bool IsPartOf(const engine::Collider* collider, const engine::GameObject* root) {
    // A null on either side counts as not part, so a hit without a collider is not filtered out by
    // this test.
    if (!collider || !root) return false;
    return collider->transform() == root->transform() || collider->transform()->IsChildOf(root->transform());
}

}  // namespace

void InAquariumPlacementController::Awake() {
    // A mask set beforehand is kept; only zero is replaced. Including the item layer lets objects
    // be stood on other objects as well as on the tank floor.
    if (aquariumFloorMask == 0) {
        aquariumFloorMask = engine::LayerMask::Bit(game::Layer::AquariumBackground) |
                            engine::LayerMask::Bit(game::Layer::AquariumItem);
    }
}

// Returns the surface normal, tilted back towards vertical when it leans too far. The rotation
// about the cross product covers only the excess angle: if the limit were 30 degrees, a 50 degree
// slope would be turned back by 20. A zero cross product leaves no axis to turn about, hence the
// fallback.
Vector3 InAquariumPlacementController::LimitedUp(const Vector3& floorNormal) {
    Vector3 n = floorNormal.normalized();
    const float a = Vector3::Angle(n, Vector3::up());
    if (a > MaxPlacementAngle) {
        const Vector3 axis = Vector3::Cross(n, Vector3::up());
        if (axis.sqrMagnitude() > 1e-12f) n = Quaternion::AngleAxis(a - MaxPlacementAngle, axis.normalized()) * n;
        else n = Vector3::up();  // straight down-facing: nothing sensible to tilt towards but up
    }
    return n.normalized();
}

void InAquariumPlacementController::StartPlacement(int placedElementCost, const PlaceableItem* placeableItem,
                                                   TankController* aquariumController, float scaleOverride,
                                                   GrabItem* editedObject) {
    if (!placeableItem || !aquariumController) {
        engine::Log::Warning("Placement needs an item and a tank");
        return;
    }
    // Has to come first: cancelling passes through EndPlacement, which disables this component
    // and, for a new item, asks the shop to open. The lines below then enable the component and
    // close the shop again.
    if (IsPlacing()) CancelPlacement();
    _uiLayer = engine::LayerMask::NameToLayer("UI");
    SetEnabled(true);

    _editedObject = editedObject;
    _isEditMode = editedObject != nullptr;
    _currentAquarium = aquariumController;
    _spawnedObjCategory = placeableItem->ItemCategory();
    _placedElementCost = placedElementCost;

    if (auto* shop = engine::FindObjectOfType<GuiInventory>(true)) shop->CloseInventoryAndSetRestValues();

    if (engine::GameObject* ui = inGameUI.get()) ui->SetActive(false);
    if (engine::GameObject* cam = inAquariumPlacementCam.get()) cam->SetActive(true);

    AttachButtons();

    // The original is not moved. It is frozen and shown with transparencyMat while a separate copy
    // is dragged, and its material is remembered for CancelPlacement to put back.
    if (_isEditMode) {
        if (engine::MeshRenderer* r = editedObject->renderer.get()) {
            _preEditMaterial = r->sharedMaterial();
            if (transparencyMat) r->SetSharedMaterial(transparencyMat);
        }
        editedObject->SetIsKinematicCheckLocked(true);
        if (engine::Rigidbody* body = editedObject->itemRigidbody.get()) body->SetIsKinematic(true);
    }

    SpawnObject(placeableItem, aquariumController, placedElementCost, scaleOverride);
    // Must follow the closing of the shop above, which sets this flag to true.
    PlayerExactLook::canMakeOhterActions = false;
    PlaySound("PickOff");
}

void InAquariumPlacementController::SpawnObject(const PlaceableItem* obj, TankController* aquariumController,
                                                int tempPrice, float scaleOverride) {
    const Vector3 tankPos = aquariumController->transform()->position();
    engine::GameObject* copy = engine::Runtime::Get().Instantiate(obj->PhysicalRepresentation(),
                                                                  tankPos + Vector3::up() * SpawnHeight,
                                                                  Quaternion::identity());
    if (!copy) {
        engine::Log::Error("Can't create " + obj->PhysicalRepresentation() + " for placement");
        EndPlacement();
        return;
    }
    _spawnedObject = copy;

    // The placement box: the tank's box less the model's own half size, so the model stays inside.
    Vector3 half{};
    // Without a renderer the half size stays zero, and the object's origin may then reach the
    // tank's edges.
    if (auto* r = copy->GetComponentInChildren<engine::MeshRenderer>()) half = r->bounds().extents;
    Vector3 tankSize{};
    if (engine::BoxCollider* box = aquariumController->AquariumCollider()) {
        tankSize = Vector3::Scale(box->size(), box->transform()->lossyScale());
    }
    // Along one axis, a tank centred at 0 with size 2 and a model half size of 0.3 gives a range
    // from -0.7 to 0.7. A half size of 1.2 gives 0.2 and -0.2, with the bounds the wrong way
    // round; the drag code sorts them before clamping.
    _spawnedObjMinPos = tankPos - tankSize * 0.5f + half;
    _spawnedObjMaxPos = tankPos + tankSize * 0.5f - half;

    if (copy->transform()->childCount() > 0 &&
        copy->transform()->GetChild(0)->gameObject()->GetComponent<GrabItem>()) {
        SetCorrectItemTempCost(copy, static_cast<float>(tempPrice));
    }
    _spawnedObjRigidbody = copy->GetComponentInChildren<engine::Rigidbody>();
    _spawnedObjCollider = copy->GetComponentInChildren<engine::Collider>();
    // Kept as the start of every later drag: its height is where the floor ray begins, and its x
    // and z are used when the touch ray misses the drag plane.
    _defaultSpawnedObjPos = copy->transform()->position();

    if (scaleOverride > 0.0f) {
        if (auto* grab = copy->GetComponentInChildren<GrabItem>()) {
            grab->transform()->SetLocalScale(Vector3(scaleOverride, scaleOverride, scaleOverride));
        }
    }
    // Cleared before the first settle, which would otherwise apply the turn left from the previous
    // placement.
    _playerTurn = 0.0f;
    AdjustPlacedObjectPosition(_defaultSpawnedObjPos);
    if (engine::Rigidbody* body = _spawnedObjRigidbody.get()) body->SetIsKinematic(true);

    if (!ItemCategoryExtensions::IsPlant(_spawnedObjCategory)) {
        if (auto* r = copy->GetComponentInChildren<engine::MeshRenderer>()) {
            if (OutlineManager* outlines = Outlines()) {
                _outline = outlines->GetOutline(r->gameObject());
                outlines->ShowOutline(_outline.get());
            }
        }
    }
    _dragInProgress = false;
    _prevMouseDragPos = Vector3::zero();
}

// Sets the copy down below the given point. The nearest accepted hit gives the position and the
// tilt. With no hit the copy hangs at the point itself and keeps its rotation. Plants stop at the
// hit point, while other items are lifted until they no longer reach below it.
void InAquariumPlacementController::AdjustPlacedObjectPosition(const Vector3& newObjPos) {
    engine::GameObject* copy = _spawnedObject.get();
    if (!copy) return;
    engine::Transform* t = copy->transform();

    // The nearest floor below, never the copy itself (it lies on the ray after the first settle).
    const engine::RaycastHit* floor = nullptr;
    const std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
        newObjPos, Vector3::down(), FloorRayLength, aquariumFloorMask, engine::QueryTriggerInteraction::Ignore);
    for (const auto& hit : hits) {
        // Hits are not assumed to be sorted, so the distances are compared one by one.
        if (IsPartOf(hit.collider, copy)) continue;
        if (!floor || hit.distance < floor->distance) floor = &hit;
    }
    const Quaternion turn = Quaternion::AngleAxis(_playerTurn, Vector3::up());
    if (!floor) {
        t->SetPosition(newObjPos);
        return;
    }
    const Vector3 up = LimitedUp(floor->normal);
    // The player's arrow turn is about the object's own up axis, so it survives the new tilt.
    t->SetPositionAndRotation(floor->point, Quaternion::FromToRotation(Vector3::up(), up) * turn);
    if (ItemCategoryExtensions::IsPlant(_spawnedObjCategory)) return;
    if (engine::Collider* collider = _spawnedObjCollider.get()) {
        // Lift along the new up direction until the collider's lowest point rests on the floor point.
        const float below = floor->point.y - collider->bounds().min().y;
        // Dividing by up.y turns the vertical gap into a distance along the tilted axis: with a
        // gap of 0.2 and up.y of 0.8 the move is 0.25, which raises the object by 0.2. The lower
        // limit on up.y avoids dividing by nearly zero.
        if (up.y > 1e-4f && below > 0.0f) t->SetPosition(floor->point + up * (below / up.y));
    }
}

// Only hits on the given layer count, so other raycast targets do not block a drag. Without an
// event system, no point is over the interface.
bool InAquariumPlacementController::IsOverUi(const Vector3& screenPoint, int uiLayer) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    for (const auto& result : events->RaycastAll({screenPoint.x, screenPoint.y})) {
        if (engine::GameObject* go = result.gameObject.get(); go && go->layer() == uiLayer) return true;
    }
    return false;
}

// Only a single touch starts or ends a drag. If a second finger comes down during one, neither
// branch runs and the drag stays on, with ApplySpawnedObjectDrag repeating the last stored point.
void InAquariumPlacementController::Update() {
    const int touches = engine::Input::touchCount();
    if (touches == 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        const Vector3 point(touch.position.x, touch.position.y, 0.0f);
        if (touch.phase == engine::TouchPhase::Began && !IsOverUi(point, _uiLayer) && _spawnedObject) {
            // The plane is horizontal and fixed at the object's height when the touch began, so
            // the object's climbing or sinking over uneven floor does not alter how the finger
            // maps to x and z.
            _dragPlane = engine::Plane(Vector3::up(), _spawnedObject->transform()->position());
            _prevMouseDragPos = point;
            _dragInProgress = true;
        } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            if (_dragInProgress) PlaySound("PickOff");
            _dragInProgress = false;
            _prevMouseDragPos = Vector3::zero();
        }
    }
    if (touches == 0) _multitouchStarted = false;
    if (_dragInProgress && _spawnedObject) ApplySpawnedObjectDrag();
}

void InAquariumPlacementController::ApplySpawnedObjectDrag() {
    if (!_spawnedObject) return;
    // Starts from the last used point, which stays in force when there is not exactly one touch or
    // when the touch is ending.
    Vector3 screen = _prevMouseDragPos;
    if (engine::Input::touchCount() == 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) {
            screen = Vector3(touch.position.x, touch.position.y, 0.0f);
        }
    }
    float x = _defaultSpawnedObjPos.x;
    float z = _defaultSpawnedObjPos.z;
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Ray ray = camera->ScreenPointToRay(screen);
        float enter = 0.0f;
        if (_dragPlane.Raycast(ray, enter)) {
            const Vector3 at = ray.GetPoint(enter);
            x = at.x;
            z = at.z;
        }
    }
    // std::clamp needs its lower bound not above the upper one, which the min and max ensure for a
    // model larger than the tank.
    x = std::clamp(x, std::min(_spawnedObjMinPos.x, _spawnedObjMaxPos.x), std::max(_spawnedObjMinPos.x, _spawnedObjMaxPos.x));
    z = std::clamp(z, std::min(_spawnedObjMinPos.z, _spawnedObjMaxPos.z), std::max(_spawnedObjMinPos.z, _spawnedObjMaxPos.z));
    // Casts from the spawn height again instead of the settled height. Starting from the settled
    // height, the ray could begin below the top of a taller item and miss it.
    AdjustPlacedObjectPosition(Vector3(x, _defaultSpawnedObjPos.y, z));
    _prevMouseDragPos = screen;
}

void InAquariumPlacementController::RotateObject(float direction) {
    engine::GameObject* copy = _spawnedObject.get();
    if (!copy) return;
    // The sum is kept because each settle rebuilds the rotation from it; without it the next drag
    // would undo the turn. fmod keeps the sign: 350 plus 20 gives 10, and -350 minus 20 gives -10.
    _playerTurn = std::fmod(_playerTurn + direction, 360.0f);
    engine::Transform* t = copy->transform();
    // Multiplying on the right turns about the object's own up axis, matching the tilt-then-turn
    // order of AdjustPlacedObjectPosition, so the next settle does not make the object jump.
    t->SetRotation(t->rotation() * Quaternion::AngleAxis(direction, Vector3::up()));
    PlaySound("PickOff");
}

void InAquariumPlacementController::SetCorrectItemTempCost(engine::GameObject* objectToSet, float currentItemCost) {
    if (!objectToSet) return;
    if (auto* grab = objectToSet->GetComponentInChildren<GrabItem>(true)) grab->SetNewCost(currentItemCost);
}

void InAquariumPlacementController::ConfirmPlacement() {
    TankController* tank = _currentAquarium.get();
    if (_isEditMode) {
        if (GrabItem* edited = _editedObject.get()) {
            // The original leaves the tank's records before it is destroyed and before the copy is
            // added, so the two are not both listed.
            if (tank && tank->IsAquariumEmpty()) tank->IsAquariumEmpty()->SubtractItemFromAquarium(edited);
            engine::Transform* parent = edited->transform()->parent();
            engine::Destroy(parent ? parent->gameObject() : edited->gameObject());
        }
    }
    engine::Rigidbody* body = _spawnedObjRigidbody.get();
    if (body) body->SetIsKinematic(false);
    // Moving an item already owned costs nothing. A new one is charged only here, which is why
    // CancelPlacement has nothing to refund.
    if (!_isEditMode) ShopEconomy::Charge(_placedElementCost);

    GrabItem* grab = body ? body->gameObject()->GetComponent<GrabItem>() : nullptr;
    if (tank && grab) {
        if (tank->IsAquariumEmpty()) tank->IsAquariumEmpty()->AddItemInAquarium(grab);
        if (engine::GameObject* holder = grab->itemHolder.get()) holder->transform()->SetParent(tank->transform(), true);
        if (PlantManager* plant = grab->GetPlantManager()) plant->EnablePlantGrow();
        // With the default aquariumFloorMask, this layer lets later objects be placed on top of
        // this one.
        grab->gameObject()->SetLayer(engine::LayerMask::NameToLayer("AquariumItem"));
        grab->SetIsPlaced();
        if (_isEditMode) grab->gameObject()->SendMessage("InspectorEvent");
        // Plants stay fixed where they were set; other items are left to physics.
        body->SetIsKinematic(ItemCategoryExtensions::IsPlant(_spawnedObjCategory));
    }
    // Dropped so that a later CancelPlacement cannot destroy an object that now belongs to the
    // tank.
    _spawnedObject = nullptr;  // the tank owns it now
    PlaySound("BuyItem");
    EndPlacement();
    StartCoroutine(DelayedSave());
}

void InAquariumPlacementController::CancelPlacement() {
    if (_isEditMode) {
        if (GrabItem* edited = _editedObject.get()) {
            // Reverses the freeze made in StartPlacement: the kinematic lock comes off, the body
            // moves again and the remembered material returns.
            edited->SetIsKinematicCheckLocked(false);
            if (engine::Rigidbody* b = edited->itemRigidbody.get()) b->SetIsKinematic(false);
            if (engine::MeshRenderer* r = edited->renderer.get(); r && _preEditMaterial) r->SetSharedMaterial(_preEditMaterial);
            edited->gameObject()->SendMessage("InspectorEvent");
        }
    }
    if (engine::GameObject* copy = _spawnedObject.get()) engine::Destroy(copy);
    _spawnedObject = nullptr;
    PlaySound("CloseInventory");
    EndPlacement();
}

// Shared ending of confirming, cancelling and a failed spawn. It does not destroy the copy, so
// callers must deal with _spawnedObject first.
void InAquariumPlacementController::EndPlacement() {
    if (!_isEditMode) {
        if (OutlineManager* outlines = Outlines()) outlines->HideOutline(_outline.get());
    }
    _outline = nullptr;
    if (engine::GameObject* ui = inGameUI.get()) ui->SetActive(true);
    if (engine::GameObject* cam = inAquariumPlacementCam.get()) cam->SetActive(false);
    _preEditMaterial = nullptr;
    _editedObject = nullptr;
    DetachButtons();
    _dragInProgress = false;
    SetEnabled(false);
    PlayerExactLook::canMakeOhterActions = true;
    HudRefresh::Request();
    if (!_isEditMode) {
        // After a new item the player goes back to the shop to choose another; after an edit the
        // shop stays closed. Opening comes after canMakeOhterActions is set to true, as
        // OpenInventory sets it to false again.
        if (auto* shop = engine::FindObjectOfType<GuiInventory>(true)) shop->TryOpenInventory();
    }
    // Cleared last because the outline and shop steps above still read it.
    _isEditMode = false;
}

void InAquariumPlacementController::AttachButtons() {
    InAquariumPlacementUI* ui = inAquariumPlacementUI.get();
    if (!ui) return;
    // Removes earlier handlers so that one tap does not run an action twice. It also hides the
    // panel, so Show must come after it.
    DetachButtons();
    engine::Ref<InAquariumPlacementController> self = this;
    _cancelHandler = ui->OnCancelButtonClicked.Add([self] { if (self) self->CancelPlacement(); });
    _confirmHandler = ui->OnConfirmButtonClicked.Add([self] { if (self) self->ConfirmPlacement(); });
    _rightHandler = ui->OnRightArrowClicked.Add([self] { if (self) self->RotateObject(ArrowStep); });
    _leftHandler = ui->OnLeftArrowClicked.Add([self] { if (self) self->RotateObject(-ArrowStep); });
    ui->Show();
}

void InAquariumPlacementController::DetachButtons() {
    InAquariumPlacementUI* ui = inAquariumPlacementUI.get();
    if (!ui) return;
    ui->OnCancelButtonClicked.Remove(_cancelHandler);
    ui->OnConfirmButtonClicked.Remove(_confirmHandler);
    ui->OnRightArrowClicked.Remove(_rightHandler);
    ui->OnLeftArrowClicked.Remove(_leftHandler);
    // The ids are cleared together with the handlers, so a later call does not try to remove these
    // registrations again.
    _cancelHandler = _confirmHandler = _rightHandler = _leftHandler = 0;
    ui->Hide();
}

// Waits for SaveDelay seconds before saving; if no save manager exists by then, nothing is saved.
engine::Routine InAquariumPlacementController::DelayedSave() {
    co_await engine::WaitForSeconds(SaveDelay);
    if (DesignerSaveManager* saves = DesignerSaveManager::designerSaveManager.get()) saves->SaveGameValues();
}

}  // namespace game
