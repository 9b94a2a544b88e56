#pragma once
// Placing a bought decoration or plant in the current tank, and moving an already placed object
// (edit mode). A copy of the item's model appears in the tank with a red outline and follows one
// finger across the floor: x and z stay inside the tank's box (less the model's half size), height
// and tilt come from a downward ray onto the floor, tilted at most MaxPlacementAngle from vertical.
// The arrows turn it in 30° steps about its own up axis, and that turn is kept while it is dragged.
// Confirm fixes it in the tank, charges the price (new purchases only) and saves 1 s later; cancel
// throws the copy away. Meanwhile the in-game interface is hidden and the placement view is active.
//
//   Idle (disabled)  --StartPlacement-->  Placing  --one finger down off the interface-->  Dragging
//   Dragging  --finger up / cancelled-->  Placing;  Placing/Dragging  --confirm / cancel-->  Idle
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "game/data/ItemCategory.h"

namespace engine {
class Collider;
class Outline;
class Rigidbody;
}  // namespace engine

namespace game {

class GrabItem;
class InAquariumPlacementUI;
class PlaceableItem;
class TankController;

class InAquariumPlacementController : public engine::Component {
public:
    static constexpr float MaxPlacementAngle = 15.0f;
    static constexpr float ArrowStep = 30.0f;
    static constexpr float SpawnHeight = 0.3f;
    static constexpr float FloorRayLength = 20.0f;
    static constexpr float SaveDelay = 1.0f;

    // Fields in declaration order.
    engine::Ref<engine::GameObject> inGameUI;
    engine::Ref<engine::GameObject> inAquariumPlacementCam;
    engine::Ref<game::InAquariumPlacementUI> inAquariumPlacementUI;
    engine::MaterialPtr transparencyMat;
    engine::Ref<game::TankController> _currentAquarium;
    int _placedElementCost = 0;
    engine::Ref<engine::Outline> _outline;
    engine::Vector3 _spawnedObjMinPos;
    engine::Vector3 _spawnedObjMaxPos;
    engine::Ref<engine::GameObject> _spawnedObject;
    engine::Ref<engine::Rigidbody> _spawnedObjRigidbody;
    engine::Ref<engine::Collider> _spawnedObjCollider;
    ItemCategory _spawnedObjCategory = ItemCategory::None;
    bool _multitouchStarted = false;
    uint32_t aquariumFloorMask = 0;
    engine::Vector3 _defaultSpawnedObjPos;
    uint32_t baseItemMask = 0;
    int _uiLayer = 0;
    engine::Vector3 _prevMouseDragPos;
    bool _dragInProgress = false;
    bool _isEditMode = false;
    engine::MaterialPtr _preEditMaterial;
    engine::Ref<game::GrabItem> _editedObject;
    engine::Plane _dragPlane;
    // The player's arrow turn about the object's up axis, in degrees; kept through every settle.
    float _playerTurn = 0.0f;

    void Awake() override;
    void Update() override;

    // price: charged on confirmation of a new purchase. scaleOverride > 0 sets the item's uniform
    // scale. editedObject: the placed object being moved, or nullptr for a new purchase. Needs a tank.
    void StartPlacement(int placedElementCost, const PlaceableItem* placeableItem, TankController* aquariumController,
                        float scaleOverride, GrabItem* editedObject);
    void ConfirmPlacement();
    void CancelPlacement();
    // Turns the copy by `direction` degrees about its own up axis.
    void RotateObject(float direction);
    // Writes the price into the first GrabItem of the object.
    static void SetCorrectItemTempCost(engine::GameObject* objectToSet, float currentItemCost);

    // Puts the copy on the floor below newObjPos (or at newObjPos when there is no floor).
    void AdjustPlacedObjectPosition(const engine::Vector3& newObjPos);
    // One drag step towards the screen point of the single finger (or the last one).
    void ApplySpawnedObjectDrag();

    bool IsPlacing() const { return _spawnedObject.get() != nullptr; }
    engine::GameObject* SpawnedObject() const { return _spawnedObject.get(); }
    // The tilt-limited up direction for a floor normal.
    static engine::Vector3 LimitedUp(const engine::Vector3& floorNormal);

private:
    void SpawnObject(const PlaceableItem* obj, TankController* aquariumController, int tempPrice,
                     float scaleOverride);
    void EndPlacement();
    void AttachButtons();
    void DetachButtons();
    engine::Routine DelayedSave();
    static bool IsOverUi(const engine::Vector3& screenPoint, int uiLayer);

    int _confirmHandler = 0;
    int _cancelHandler = 0;
    int _leftHandler = 0;
    int _rightHandler = 0;
};

}  // namespace game
