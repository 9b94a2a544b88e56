/*
 * Moves a transform to another by blending from a start pose captured at the beginning to the end
 * pose read afresh each frame. Both routines advance a factor t by frame time × speed, so speed
 * has to be positive for them to finish. They differ in the space they write, world or local, and
 * in whether the final pose is set once more.
 */
#include "game/interaction/TranslateCamera.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace game {

engine::Routine TranslateCamera::TranslateCameraToNextPosition(engine::Transform* transformToMove,
                                                               engine::Transform* endTransform, float speed,
                                                               std::function<void()> eventToDoAfterTranslate) {
    // Held as Refs because either object may be destroyed between two frames; the loop tests them
    // after each wait.
    engine::Ref<engine::Transform> moved = transformToMove;
    engine::Ref<engine::Transform> end = endTransform;
    float t = 0.0f;
    if (!moved) co_return;
    const engine::Vector3 startPosition = moved->position();
    const engine::Quaternion startRotation = moved->rotation();
    co_await engine::NextFrame();
    while (true) {
        if (!moved || !end) co_return;
        // Tested before the step, so the event comes one frame after the blend is full: at speed 1
        // with frames of 0.25 s, four steps bring t to 1 and the fifth pass ends the move. Setting
        // the pose again catches a target that moved in that last frame.
        if (t >= 1.0f) {
            moved->SetPositionAndRotation(end->position(), end->rotation());
            if (eventToDoAfterTranslate) eventToDoAfterTranslate();
            co_return;
        }
        t += engine::Time::deltaTime() * speed;
        const float k = engine::Mathf::Clamp01(t);
        moved->SetPosition(engine::Vector3::Lerp(startPosition, end->position(), k));
        moved->SetRotation(engine::Quaternion::Lerp(startRotation, end->rotation(), k));
        co_await engine::NextFrame();
    }
}

engine::Routine TranslateCamera::TranslateItemToNextPosition(engine::Transform* transformToMove,
                                                             engine::Transform* endTransform, float speed,
                                                             std::function<void()> eventToDoAfterTranslate) {
    engine::Ref<engine::Transform> moved = transformToMove;
    engine::Ref<engine::Transform> end = endTransform;
    float t = 0.0f;
    if (!moved) co_return;
    const engine::Vector3 startPosition = moved->localPosition();
    const engine::Quaternion startRotation = moved->localRotation();
    co_await engine::NextFrame();
    while (true) {
        if (!moved || !end) co_return;
        if (t >= 1.0f) {
            if (eventToDoAfterTranslate) eventToDoAfterTranslate();
            co_return;
        }
        t += engine::Time::deltaTime() * speed;
        // Clamped so a long frame cannot overshoot: t = 1.3 still gives k = 1.
        const float k = engine::Mathf::Clamp01(t);
        moved->SetLocalPosition(engine::Vector3::Lerp(startPosition, end->position(), k));
        moved->SetLocalRotation(engine::Quaternion::Lerp(startRotation, end->rotation(), k));
        co_await engine::NextFrame();
    }
}

}  // namespace game
