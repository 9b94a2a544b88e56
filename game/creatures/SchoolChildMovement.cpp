// The fish's swimming: waypoints inside the spawner's box, the five-ray avoidance, braking, the
// pitch limit, the escape when stuck and the swim animation's speed.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animation.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/FishScriptable.h"

namespace game {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Casts along `direction` (normalised here) up to `length`.
bool Probe(const Vector3& origin, const Vector3& direction, float length, uint32_t mask, engine::RaycastHit& hit) {
    Vector3 d = direction.normalized();
    // Callers divide by the same length once a ray has hit, so refusing a length of 0 here also
    // keeps those divisions from dividing by zero.
    if (d.sqrMagnitude() < 1e-12f || length <= 0.0f) return false;
    return engine::Physics::Raycast(origin, d, hit, length, mask);
}

}  // namespace

// May be called again: the model and scanner are looked up or made only while missing, so there is
// one scanner per fish. The clips are fetched anew each time. Animation and UprightModel calls do
// nothing until this has found their targets.
void SchoolChild::PrepareMovementState() {
    if (!_model) _model = transform()->Find("Model");
    if (!_scanner) {
        engine::GameObject* scanner = engine::GameObject::Create("Scanner", transform());
        scanner->transform()->SetLocalPosition(Vector3::zero());
        scanner->transform()->SetLocalRotation(Quaternion::identity());
        _scanner = scanner->transform();
    }
    if (engine::Transform* model = _model.get()) _legacyAnim = model->gameObject()->GetComponent<engine::Animation>();
}

// Starts each clip at a random point of its length, so fish of one species do not beat their fins
// in step.
void SchoolChild::RandomiseClipTimes() {
    engine::Animation* anim = _legacyAnim.get();
    if (!anim) return;
    for (engine::AnimationState* state : anim->states()) state->SetTime(engine::Random::value() * state->length());
}

// ---- the four movement steps ----

void SchoolChild::CheckForDistanceToWaypoint() {
    const SchoolController* spawner = _spawner.get();
    if (!spawner) return;
    const float distance = (transform()->position() - _wayPoint).magnitude();
    // With a _waypointDistance of 1 the radius gains 0.25 per second of movement time, so after
    // four seconds without arriving a fish 2 units away counts as there. Arrival clears the
    // surplus, and the next waypoint starts with the plain radius.
    if (distance < spawner->_waypointDistance + _stuckCounter) {
        Wander(0.0f);
        _stuckCounter = 0.0f;
    } else {
        // The arrival radius grows while the fish fails to arrive (a waypoint inside a rock).
        _stuckCounter += spawner->_waypointDistance * 0.25f * spawner->_newDelta;
    }
}

void SchoolChild::RotationBasedOnWaypointOrAvoidance() {
    const SchoolController* spawner = _spawner.get();
    if (!spawner) return;
    engine::Transform* t = transform();
    const Quaternion target = Quaternion::LookRotation(_wayPoint - t->position());

    // True means a wall ahead or beside has already turned the fish, so the turn towards the
    // waypoint is left out, as it would undo the avoidance. Ground and ceiling corrections alone
    // return false and are blended with that turn.
    if (Avoidance()) {
        rotationBugCounter += 1;
        // Counts updates in a row with a wall in sight; a single free one clears it. Frames
        // skipped by Avoidance do not break the run, because skipping stops while the last probe
        // hit.
        if (rotationBugCounter > StuckUpdatesBeforeEscape) SetFishSwimToPositionWhenStuck();
    } else {
        rotationBugCounter = 0;
        t->SetRotation(Quaternion::Slerp(t->rotation(), target, spawner->_newDelta * _damping));
    }

    float pitch = t->localEulerAngles().x;
    // Brings the angle into -180 to 180 before the limit: 350 becomes -10. Without this a slight
    // tilt to that side would be clamped to +MaxPitch and flip the fish's nose the other way.
    if (pitch > 180.0f) pitch -= 360.0f;
    pitch = ClampAngle(pitch, -MaxPitch, MaxPitch);
    const Vector3 world = t->eulerAngles();
    t->SetRotation(Quaternion::Euler(pitch, world.y, world.z));
}

void SchoolChild::ForwardMovement() {
    const SchoolController* spawner = _spawner.get();
    if (!spawner) return;
    const float dt = spawner->_newDelta;
    const float maxSpeed = fishSetup ? fishSetup->maxSpeed : 0.0f;
    engine::Transform* t = transform();
    // Moves with the speed left by the previous update; the change worked out below counts from
    // the next one.
    t->SetPosition(t->position() + t->forward() * AllowedStep(_speed * dt));

    // Without a species the maximum is 0, which brings both the target and the speed to 0.
    _targetSpeed = engine::Mathf::Clamp(_targetSpeed, 0.0f, maxSpeed);
    if (_targetSpeed > _speed) {
        // The target is the bound on both branches, so the speed never overshoots it. At an
        // _acceleration of 0.025, going from 0 to 0.1 takes four seconds.
        _speed = engine::Mathf::Clamp(_speed + spawner->_acceleration * dt, 0.0f, _targetSpeed);
    } else {
        _speed = engine::Mathf::Clamp(_speed - spawner->_brake * dt, _targetSpeed, maxSpeed);
    }
}

// While the probes are off for an escape nothing turns the fish before glass, soil or a decoration,
// and a fish stuck by the glass swam straight through it out of the tank. So during an escape one
// ray along the path stops the fish short of what the probes would have seen; it still turns
// towards its waypoint and swims on once the way is clear. With the probes on this ray is not cast
// (the five probes are the budget), and a fish that has left the water may swim back in through the
// glass.
float SchoolChild::AllowedStep(float step) const {
    const SchoolController* spawner = _spawner.get();
    // The timer count tells an escape from a fish that left the water: both have probing off, but
    // only the escape has a timer running.
    if (isCollisionActive || pendingEscapeTimers <= 0 || !spawner || step <= 0.0f) return step;
    const engine::Transform* t = transform();
    const float clearance = BodyHalfLength();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(t->position(), t->forward(), hit, step + clearance, spawner->_avoidanceMask,
                                  engine::QueryTriggerInteraction::UseGlobal)) {
        return step;
    }
    // The ray starts at the fish's centre, so half the body is taken off the distance. With a
    // clearance of 0.1 and a step of 0.02, a hit at 0.11 allows 0.01, and a hit nearer than 0.1
    // allows nothing.
    return std::clamp(hit.distance - clearance, 0.0f, step);
}

float SchoolChild::BodyHalfLength() const {
    const float length = fishSetup ? fishSetup->look.bodyLength : 0.0f;
    // Scaled to world units, so the clearance grows with the fish: a length of 0.4 at scale 0.5
    // gives 0.1. Without a species it is 0.
    return 0.5f * length * transform()->lossyScale().z;
}

void SchoolChild::SetAnimationSpeed() {
    const SchoolController* spawner = _spawner.get();
    engine::Animation* anim = _legacyAnim.get();
    if (!spawner || !anim) return;
    for (engine::AnimationState* state : anim->states()) {
        // Fin beat follows swimming speed: with a range of 2 to 4, a speed of 0.2 plays at 0.5 to
        // 0.9. The added 0.1 keeps a resting fish moving slightly.
        state->SetSpeed(engine::Random::Range(spawner->_minAnimationSpeed, spawner->_maxAnimationSpeed) * _speed +
                        0.1f);
    }
}

// ---- avoidance ----

bool SchoolChild::Avoidance() {
    const SchoolController* spawner = _spawner.get();
    if (!isCollisionActive || !spawner || !spawner->_avoidance) return false;

    const int skip = spawner->numberOfFramesToAvoidFromRaycast;
    // With a skip of 2, two updates pass without rays and the third probes. After a side or front
    // hit every update probes until the way is clear, so a turn is not interrupted.
    if (skip >= 1 && framesAvoidCounter < skip && !isAvoidHited) {
        ++framesAvoidCounter;
        return false;
    }
    framesAvoidCounter = 0;

    // The angles and directions are read once. Each correction adds to the same pitch and yaw,
    // while later rays still leave along the pose the fish had at the start.
    engine::Transform* t = transform();
    const Vector3 e = t->eulerAngles();
    float pitch = e.x;
    float yaw = e.y;
    const float roll = e.z;
    const Vector3 forward = t->forward();
    const Vector3 right = t->right();
    const Vector3 pos = t->position();
    const Vector3 up = Vector3::up();
    const uint32_t mask = spawner->_avoidanceMask;
    const float avoidDistance = spawner->_avoidDistance;
    const float k = spawner->_avoidSpeed * spawner->_newDelta;
    auto apply = [&] { t->SetRotation(Quaternion::Euler(pitch, yaw, roll)); };
    engine::RaycastHit hit;

    // Ground and ceiling: pitch away, in proportion to how close the hit is.
    if (Probe(pos, forward * 0.1f - up, avoidDistance, mask, hit)) {
        // A hit at a quarter of the distance weighs 0.75. The added 1 lets even a motionless fish
        // pitch away. There is no return here, so the ceiling and wall rays are still cast.
        pitch -= k * ((avoidDistance - hit.distance) / avoidDistance) * (_speed + 1.0f);
        apply();
    }
    if (Probe(pos, forward * 0.1f + up, avoidDistance, mask, hit)) {
        pitch += k * ((avoidDistance - hit.distance) / avoidDistance) * (_speed + 1.0f);
        apply();
    }

    // Straight ahead: turn and brake, never to a full stop.
    const float stopDistance = spawner->_stopDistance;
    const float r = engine::Random::Range(-0.1f, 0.1f);
    if (Probe(pos, forward + right * r, stopDistance, mask, hit)) {
        const float q = (stopDistance - hit.distance) / stopDistance;
        // Uses the target speed, not the braked one, so the turn does not weaken as the fish
        // slows. directionSwapper changes only with the waypoint, which keeps the fish turning one
        // way instead of wavering.
        yaw -= q * k * (_targetSpeed + 3.0f) * static_cast<float>(directionSwapper);
        apply();
        // With a _stopDistance of 0.5, a hit at 0.25, a step of 0.02 and a multiplier of 2, the
        // fish loses 2% of its speed.
        _speed = std::max(_speed - _speed * q * spawner->_newDelta * spawner->_stopSpeedMultiplier, 0.01f);
        isAvoidHited = true;
        return true;
    }

    // The side rays look further out the longer they keep seeing a wall.
    if (Probe(pos, forward + right * (spawner->_avoidAngle + _rotateCounterL), avoidDistance, mask, hit)) {
        const float q = (avoidDistance - hit.distance) / avoidDistance;
        // Raised before use, since a counter of 0 would give no turn at all. It reaches its limit
        // of 1.5 after 15 hits, swinging the ray from about 19 to 62 degrees off the nose when
        // _avoidAngle is 0.35.
        _rotateCounterL = engine::Mathf::Clamp(_rotateCounterL + 0.1f, 0.0f, 1.5f);
        yaw -= q * k * _rotateCounterL * (_speed + 1.0f) * static_cast<float>(directionSwapper);
        apply();
        _rotateCounterR = 0.0f;
        isAvoidHited = true;
        return true;
    }

    if (!Probe(pos, forward - right * (spawner->_avoidAngle + _rotateCounterR), avoidDistance, mask, hit)) {
        // Front and both sides are clear: the side rays narrow again and frame skipping may
        // resume.
        _rotateCounterL = 0.0f;
        _rotateCounterR = 0.0f;
        isAvoidHited = false;
        return false;
    }
    const float q = (avoidDistance - hit.distance) / avoidDistance;
    const float m = q * k * (_speed + 1.0f);
    if (hit.point.y < pos.y) {
        yaw -= m * static_cast<float>(directionSwapper);
    } else {
        pitch -= m;
    }
    _rotateCounterR = engine::Mathf::Clamp(_rotateCounterR + 0.1f, 0.0f, 1.5f);
    yaw += _rotateCounterR * m;
    apply();
    _rotateCounterL = 0.0f;
    isAvoidHited = true;
    return true;
}

void SchoolChild::SetFishSwimToPositionWhenStuck() {
    SetRandomWaypoint();
    // Makes Avoidance return false from the next update on, which also resets the stuck counter,
    // so the escape does not start itself again.
    isCollisionActive = false;
    // Must be saved before the next line overwrites it; EscapeTimer puts it back.
    dampingHelpValue = _damping;
    _damping = EscapeDamping;
    pendingEscapeTimers += 1;
    StartCoroutine(EscapeTimer());
}

engine::Routine SchoolChild::EscapeTimer() {
    co_await engine::WaitForSeconds(EscapeSeconds);
    pendingEscapeTimers -= 1;
    // Only the last running timer ends the escape. It also restores probing for a fish that left
    // the water meanwhile.
    if (pendingEscapeTimers <= 0) {
        isCollisionActive = true;
        _damping = dampingHelpValue;
    }
}

void SchoolChild::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->CompareTag("InsideAquarium")) return;
    const SchoolController* spawner = _spawner.get();
    if (!enabled() || !spawner || !spawner->setCameraToPosition) return;
    // Out of the water: head back in without probing (nothing restores probing on this path).
    SetRandomWaypoint();
    isCollisionActive = false;
}

// ---- waypoints ----

void SchoolChild::Wander(float delay) {
    if (fishSetup) {
        const SchoolController* spawner = _spawner.get();
        _damping = spawner ? engine::Random::Range(spawner->_minDamping, spawner->_maxDamping) : 1.0f;
        _targetSpeed = engine::Random::Range(fishSetup->minSpeed, fishSetup->maxSpeed);
    }
    // Runs even without a species, which then keeps its damping and target speed. The method is
    // named by a string, so renaming it means changing this too.
    Invoke("SetRandomWaypoint", delay);
}

void SchoolChild::SetRandomWaypoint() {
    _wayPoint = GetRandomWaypoint();
    directionSwapper = engine::Random::value() > 0.5f ? 1 : -1;
}

Vector3 SchoolChild::GetRandomWaypoint() const {
    const SchoolController* spawner = _spawner.get();
    // Without a spawner the fish's own place is the target, so it has nowhere to go.
    if (!spawner) return transform()->position();
    const Vector3 size = spawner->_spawnSphereDimensions;
    const float x = engine::Random::Range(-size.x / 2.0f, size.x / 2.0f);
    const float z = engine::Random::Range(-size.z / 2.0f, size.z / 2.0f);
    const float y = engine::Random::Range(-size.y / 2.0f, size.y / 2.0f);
    // The offset is not rotated with the spawner, so the box stays aligned to the world axes. A
    // width of 4 gives x from -2 to 2 around its centre.
    return spawner->transform()->position() + Vector3(x, y, z);
}

void SchoolChild::SetNewWaypoint(const Vector3& position) {
    _wayPoint = position;
    directionSwapper = engine::Random::value() > 0.5f ? 1 : -1;
}

void SchoolChild::GetStartPos() {
    const SchoolController* spawner = _spawner.get();
    if (!spawner) return;
    if (spawner->spawnFishRandom) {
        // Needs the waypoint drawn first. The small offset, about 0.17 in all, keeps the direction
        // to the waypoint from being zero.
        transform()->SetPosition(_wayPoint - Vector3(0.1f, 0.1f, 0.1f));
    } else {
        transform()->SetPosition(spawner->transform()->position());
    }
}

void SchoolChild::SetNewLocalPosition(const Vector3& localPosition) { transform()->SetLocalPosition(localPosition); }

// ---- animation ----

void SchoolChild::SetAnimationSpeed(float speed) {
    if (engine::Animation* anim = _legacyAnim.get()) {
        for (engine::AnimationState* state : anim->states()) state->SetSpeed(speed);
    }
    // The overload without arguments leaves this switch alone, so an animation stopped with 0 runs
    // again only after a call with a positive speed.
    SetAnimationEnabled(speed > 0.0f);
}

void SchoolChild::SetAnimationEnabled(bool enabled) {
    if (engine::Animation* anim = _legacyAnim.get()) anim->SetEnabled(enabled);
}

void SchoolChild::UprightModel() {
    if (engine::Transform* model = _model.get()) model->SetLocalRotation(Quaternion::identity());
}

float SchoolChild::ClampAngle(float angle, float min, float max) {
    // Wraps one turn at most: 370 becomes 10, but 350 stays 350, so callers must bring angles into
    // -180 to 180 themselves.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return engine::Mathf::Clamp(angle, min, max);
}

}  // namespace game
