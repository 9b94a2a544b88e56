#pragma once
// The swimming of one fish, given its time step: waypoints inside the spawner's box, the five-ray
// avoidance, braking, the pitch limit, the escape when stuck and the swim animation's speed. Owned
// by its fish (SchoolChild), whose object it moves and on whose component its delayed call and
// escape timer run. The spawner hands every fish the frame's movement step (its _newDelta).
//
// One frame of a living fish: CheckForDistanceToWaypoint, RotationBasedOnWaypointOrAvoidance,
// ForwardMovement, SetAnimationSpeed (Swim runs the four). Angles are degrees, Euler (pitch x, yaw
// y, roll z); positive pitch turns the nose down.
#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animation;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class SchoolChild;
class SchoolController;

class FishSwimmer {
public:
    // Consecutive blocked updates after which a fish escapes.
    static constexpr int StuckUpdatesBeforeEscape = 80;
    static constexpr float EscapeSeconds = 3.0f;
    static constexpr float EscapeDamping = 2.5f;
    static constexpr float MaxPitch = 50.0f;

    explicit FishSwimmer(SchoolChild& fish) : fish_(fish) {}
    FishSwimmer(const FishSwimmer&) = delete;
    FishSwimmer& operator=(const FishSwimmer&) = delete;

    // ---- movement state, in declaration order ----
    engine::Vector3 _wayPoint{};
    float _speed = 0.0f;
    float _stuckCounter = 0.0f;
    float _damping = 0.0f;
    engine::Ref<engine::Transform> _model;  // child "Model", carries the animation
    float _targetSpeed = 0.0f;
    float _rotateCounterR = 0.0f;
    float _rotateCounterL = 0.0f;
    engine::Ref<engine::Transform> _scanner;
    float dampingHelpValue = 0.0f;
    engine::Ref<engine::Animation> _legacyAnim;
    int32_t directionSwapper = -1;
    bool isCollisionActive = true;
    int32_t rotationBugCounter = 0;
    int32_t pendingEscapeTimers = 0;
    int32_t framesAvoidCounter = 0;
    bool isAvoidHited = false;
    // How hard the fish is turning (-1..1, positive to its right), eased, and the heading it had
    // the frame before: the model's body curves round the turn (its renderer's "_TurnBend").
    float turnBend = 0.0f;
    float lastYaw = 0.0f;
    bool hasLastYaw = false;
    engine::Ref<engine::MeshRenderer> _modelRenderer;

    // The "Model" child, the empty scanner child and the model's animation.
    void PrepareMovementState();
    void RandomiseClipTimes();

    // One frame of `dt` seconds: the four movement steps.
    void Swim(float dt);
    void CheckForDistanceToWaypoint(float dt);
    void RotationBasedOnWaypointOrAvoidance(float dt);
    void ForwardMovement(float dt);
    void SetAnimationSpeed();
    // Eases turnBend towards the frame's rate of turn and hands it to the model.
    void BendIntoTurn(float dt);
    // A full bend at this rate of turn, degrees per second.
    static constexpr float FullBendTurnRate = 150.0f;
    // True when a probe hit something this frame.
    bool Avoidance(float dt);

    void Wander(float delay);
    void SetRandomWaypoint();
    engine::Vector3 GetRandomWaypoint() const;
    // A waypoint's height in the swim box (-1 bottom, 1 top) from an even draw `u` in -1..1.
    static float SpreadOverColumn(float u);
    // Sets the waypoint and a new random turn direction (fish mover, stocking).
    void SetNewWaypoint(const engine::Vector3& position);
    void GetStartPos();
    // Every clip's speed; the animation runs exactly when the speed is above 0.
    void SetAnimationSpeed(float speed);
    void SetAnimationEnabled(bool enabled);
    void SetFishSwimToPositionWhenStuck();
    // Out of the water: head back in without probing (nothing restores probing on this path).
    void LeftTheWater();
    // Back on its belly (the model turns onto its side while dead).
    void UprightModel();
    // A dead fish turns onto its side, slowly, over frames of `dt`.
    void TurnOntoSide(float dt);
    static float ClampAngle(float angle, float min, float max);

private:
    engine::Routine EscapeTimer();
    // The part of a forward step the fish may swim (the whole step while probing).
    float AllowedStep(float step) const;
    float BodyHalfLength() const;
    const SchoolController* Spawner() const;
    engine::Transform* Body() const;

    SchoolChild& fish_;
};

}  // namespace game
