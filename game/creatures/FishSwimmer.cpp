#include "game/creatures/FishSwimmer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animation.h"
#include "engine/render/MeshRenderer.h"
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
    if (d.sqrMagnitude() < 1e-12f || length <= 0.0f) return false;
    return engine::Physics::Raycast(origin, d, hit, length, mask);
}

}  // namespace

void FishSwimmer::PrepareMovementState() {
    if (!_model) _model = Body()->Find("Model");
    if (!_scanner) {
        engine::GameObject* scanner = engine::GameObject::Create("Scanner", Body());
        scanner->transform()->SetLocalPosition(Vector3::zero());
        scanner->transform()->SetLocalRotation(Quaternion::identity());
        _scanner = scanner->transform();
    }
    if (engine::Transform* model = _model.get()) {
        _legacyAnim = model->gameObject()->GetComponent<engine::Animation>();
        _modelRenderer = model->gameObject()->GetComponent<engine::MeshRenderer>();
    }
}

void FishSwimmer::RandomiseClipTimes() {
    engine::Animation* anim = _legacyAnim.get();
    if (!anim) return;
    for (engine::AnimationState* state : anim->states()) state->SetTime(engine::Random::value() * state->length());
}

// ---- the four movement steps ----

void FishSwimmer::Swim(float dt) {
    CheckForDistanceToWaypoint(dt);
    RotationBasedOnWaypointOrAvoidance(dt);
    ForwardMovement(dt);
    SetAnimationSpeed();
    BendIntoTurn(dt);
}

void FishSwimmer::BendIntoTurn(float dt) {
    engine::MeshRenderer* renderer = _modelRenderer.get();
    if (!renderer || dt <= 0.0f) return;
    const float yaw = Body()->eulerAngles().y;
    const float rate = hasLastYaw ? engine::Mathf::DeltaAngle(lastYaw, yaw) / dt : 0.0f;
    lastYaw = yaw;
    hasLastYaw = true;
    const float target = engine::Mathf::Clamp(rate / FullBendTurnRate, -1.0f, 1.0f);
    turnBend += (target - turnBend) * (1.0f - std::exp(-dt * 6.0f));
    renderer->propertyBlock().SetFloat("_TurnBend", turnBend);
}

void FishSwimmer::CheckForDistanceToWaypoint(float dt) {
    const SchoolController* spawner = Spawner();
    if (!spawner) return;
    const float distance = (Body()->position() - _wayPoint).magnitude();
    if (distance < spawner->_waypointDistance + _stuckCounter) {
        Wander(0.0f);
        _stuckCounter = 0.0f;
    } else {
        // The arrival radius grows while the fish fails to arrive (a waypoint inside a rock).
        _stuckCounter += spawner->_waypointDistance * 0.25f * dt;
    }
}

void FishSwimmer::RotationBasedOnWaypointOrAvoidance(float dt) {
    const SchoolController* spawner = Spawner();
    if (!spawner) return;
    engine::Transform* t = Body();
    const Quaternion target = Quaternion::LookRotation(_wayPoint - t->position());

    if (Avoidance(dt)) {
        rotationBugCounter += 1;
        if (rotationBugCounter > StuckUpdatesBeforeEscape) SetFishSwimToPositionWhenStuck();
    } else {
        rotationBugCounter = 0;
        t->SetRotation(Quaternion::Slerp(t->rotation(), target, dt * _damping));
    }

    float pitch = t->localEulerAngles().x;
    if (pitch > 180.0f) pitch -= 360.0f;
    pitch = ClampAngle(pitch, -MaxPitch, MaxPitch);
    const Vector3 world = t->eulerAngles();
    t->SetRotation(Quaternion::Euler(pitch, world.y, world.z));
}

void FishSwimmer::ForwardMovement(float dt) {
    const SchoolController* spawner = Spawner();
    if (!spawner) return;
    const float maxSpeed = fish_.fishSetup ? fish_.fishSetup->maxSpeed : 0.0f;
    engine::Transform* t = Body();
    t->SetPosition(t->position() + t->forward() * AllowedStep(_speed * dt));

    _targetSpeed = engine::Mathf::Clamp(_targetSpeed, 0.0f, maxSpeed);
    if (_targetSpeed > _speed) {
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
float FishSwimmer::AllowedStep(float step) const {
    const SchoolController* spawner = Spawner();
    if (isCollisionActive || pendingEscapeTimers <= 0 || !spawner || step <= 0.0f) return step;
    const engine::Transform* t = Body();
    const float clearance = BodyHalfLength();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(t->position(), t->forward(), hit, step + clearance, spawner->_avoidanceMask,
                                  engine::QueryTriggerInteraction::UseGlobal)) {
        return step;
    }
    return std::clamp(hit.distance - clearance, 0.0f, step);
}

float FishSwimmer::BodyHalfLength() const {
    const float length = fish_.fishSetup ? fish_.fishSetup->look.bodyLength : 0.0f;
    return 0.5f * length * Body()->lossyScale().z;
}

void FishSwimmer::SetAnimationSpeed() {
    const SchoolController* spawner = Spawner();
    engine::Animation* anim = _legacyAnim.get();
    if (!spawner || !anim) return;
    for (engine::AnimationState* state : anim->states()) {
        state->SetSpeed(engine::Random::Range(spawner->_minAnimationSpeed, spawner->_maxAnimationSpeed) * _speed +
                        0.1f);
    }
}

// ---- avoidance ----

bool FishSwimmer::Avoidance(float dt) {
    const SchoolController* spawner = Spawner();
    if (!isCollisionActive || !spawner || !spawner->_avoidance) return false;

    const int skip = spawner->numberOfFramesToAvoidFromRaycast;
    if (skip >= 1 && framesAvoidCounter < skip && !isAvoidHited) {
        ++framesAvoidCounter;
        return false;
    }
    framesAvoidCounter = 0;

    engine::Transform* t = Body();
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
    const float k = spawner->_avoidSpeed * dt;
    auto apply = [&] { t->SetRotation(Quaternion::Euler(pitch, yaw, roll)); };
    engine::RaycastHit hit;

    // Ground and ceiling: pitch away, in proportion to how close the hit is.
    if (Probe(pos, forward * 0.1f - up, avoidDistance, mask, hit)) {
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
        yaw -= q * k * (_targetSpeed + 3.0f) * static_cast<float>(directionSwapper);
        apply();
        _speed = std::max(_speed - _speed * q * dt * spawner->_stopSpeedMultiplier, 0.01f);
        isAvoidHited = true;
        return true;
    }

    // The side rays look further out the longer they keep seeing a wall.
    if (Probe(pos, forward + right * (spawner->_avoidAngle + _rotateCounterL), avoidDistance, mask, hit)) {
        const float q = (avoidDistance - hit.distance) / avoidDistance;
        _rotateCounterL = engine::Mathf::Clamp(_rotateCounterL + 0.1f, 0.0f, 1.5f);
        yaw -= q * k * _rotateCounterL * (_speed + 1.0f) * static_cast<float>(directionSwapper);
        apply();
        _rotateCounterR = 0.0f;
        isAvoidHited = true;
        return true;
    }

    if (!Probe(pos, forward - right * (spawner->_avoidAngle + _rotateCounterR), avoidDistance, mask, hit)) {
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

void FishSwimmer::SetFishSwimToPositionWhenStuck() {
    SetRandomWaypoint();
    isCollisionActive = false;
    dampingHelpValue = _damping;
    _damping = EscapeDamping;
    pendingEscapeTimers += 1;
    fish_.StartCoroutine(EscapeTimer());
}

engine::Routine FishSwimmer::EscapeTimer() {
    co_await engine::WaitForSeconds(EscapeSeconds);
    pendingEscapeTimers -= 1;
    if (pendingEscapeTimers <= 0) {
        isCollisionActive = true;
        _damping = dampingHelpValue;
    }
}

void FishSwimmer::LeftTheWater() {
    SetRandomWaypoint();
    isCollisionActive = false;
}

// ---- waypoints ----

void FishSwimmer::Wander(float delay) {
    if (fish_.fishSetup) {
        const SchoolController* spawner = Spawner();
        _damping = spawner ? engine::Random::Range(spawner->_minDamping, spawner->_maxDamping) : 1.0f;
        _targetSpeed = engine::Random::Range(fish_.fishSetup->minSpeed, fish_.fishSetup->maxSpeed);
    }
    fish_.Invoke("SetRandomWaypoint", delay);
}

void FishSwimmer::SetRandomWaypoint() {
    _wayPoint = GetRandomWaypoint();
    directionSwapper = engine::Random::value() > 0.5f ? 1 : -1;
}

Vector3 FishSwimmer::GetRandomWaypoint() const {
    const SchoolController* spawner = Spawner();
    if (!spawner) return Body()->position();
    const Vector3 size = spawner->_spawnSphereDimensions;
    const float x = engine::Random::Range(-size.x / 2.0f, size.x / 2.0f);
    const float z = engine::Random::Range(-size.z / 2.0f, size.z / 2.0f);
    const float y = SpreadOverColumn(engine::Random::Range(-1.0f, 1.0f)) * size.y / 2.0f;
    return spawner->transform()->position() + Vector3(x, y, z);
}

// A fish crossing from one waypoint to the next spends most of its time between them, so evenly drawn
// heights keep a school in the middle of the water. Drawing the heights towards the top and the
// bottom (the square root of the draw's distance from the middle: a density rising linearly to the
// ends) lets the paths fill the whole column. The same one draw, so the random sequence is unchanged.
float FishSwimmer::SpreadOverColumn(float u) {
    const float a = std::sqrt(std::min(std::fabs(u), 1.0f));
    return u < 0.0f ? -a : a;
}

void FishSwimmer::SetNewWaypoint(const Vector3& position) {
    _wayPoint = position;
    directionSwapper = engine::Random::value() > 0.5f ? 1 : -1;
}

void FishSwimmer::GetStartPos() {
    const SchoolController* spawner = Spawner();
    if (!spawner) return;
    if (spawner->spawnFishRandom) {
        Body()->SetPosition(_wayPoint - Vector3(0.1f, 0.1f, 0.1f));
    } else {
        Body()->SetPosition(spawner->transform()->position());
    }
}

// ---- animation ----

void FishSwimmer::SetAnimationSpeed(float speed) {
    if (engine::Animation* anim = _legacyAnim.get()) {
        for (engine::AnimationState* state : anim->states()) state->SetSpeed(speed);
    }
    SetAnimationEnabled(speed > 0.0f);
}

void FishSwimmer::SetAnimationEnabled(bool enabled) {
    if (engine::Animation* anim = _legacyAnim.get()) anim->SetEnabled(enabled);
}

void FishSwimmer::TurnOntoSide(float dt) {
    if (engine::Transform* model = _model.get()) {
        const Quaternion side = Quaternion::Euler(0.0f, 0.0f, 90.0f);
        model->SetLocalRotation(Quaternion::Slerp(model->localRotation(), side, dt * 1.5f));
    }
}

void FishSwimmer::UprightModel() {
    if (engine::Transform* model = _model.get()) model->SetLocalRotation(Quaternion::identity());
}

float FishSwimmer::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return engine::Mathf::Clamp(angle, min, max);
}

const SchoolController* FishSwimmer::Spawner() const { return fish_.Spawner(); }

engine::Transform* FishSwimmer::Body() const { return fish_.transform(); }

}  // namespace game
