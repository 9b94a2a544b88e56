#pragma once
// Tweens: a value moved from where it is to a target over a duration, eased, then a completion
// callback. Fades of canvas groups, moves and scales of objects and interface rectangles:
//
//     Tween::Alpha(group, 1.0f, 1.0f).SetUnscaledTime().OnComplete([this] { ... });
//
// Timing: a tween takes its start value and starts moving in the frame after it was made (after its
// delay), and advances by scaled frame time, or real frame time with SetUnscaledTime (fades that must
// run while the game is paused). When the duration is reached it writes the exact end value, then
// runs OnComplete once. A tween whose target is destroyed is dropped without completing. Kill stops
// it where it is (or jumps to the end and completes, if asked). The default ease is OutQuad.
#include <cstdint>
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class Transform;

class Tween {
public:
    // Canvas group alpha, or a graphic's colour alpha.
    static Tween Alpha(CanvasGroup* target, float to, float duration);
    static Tween Alpha(Graphic* target, float to, float duration);
    static Tween ColorTo(Graphic* target, const Color& to, float duration);
    // World position of a transform; MoveLocal its local position.
    static Tween Move(Transform* target, const Vector3& to, float duration);
    static Tween MoveLocal(Transform* target, const Vector3& to, float duration);
    // Anchored position of an interface rectangle.
    static Tween Move(RectTransform* target, const Vector2& to, float duration);
    static Tween SizeDelta(RectTransform* target, const Vector2& to, float duration);
    // Local scale.
    static Tween Scale(Transform* target, const Vector3& to, float duration);
    static Tween Scale(RectTransform* target, const Vector3& to, float duration);
    static Tween Rotate(Transform* target, const Quaternion& to, float duration);
    // A plain number handed to `onUpdate` each frame; dropped when `owner` (if given) is destroyed.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                       Object* owner = nullptr);

    // Every tween on a target; returns how many were stopped.
    static int Kill(const Object* target, bool complete = false);
    static void KillAll();
    static bool IsTweening(const Object* target);
    static int ActiveCount();

    Tween() = default;
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& OnComplete(std::function<void()> fn);
    // Stops it; with complete, writes the end value and runs OnComplete first.
    void Kill(bool complete = false);
    bool IsActive() const;
    uint64_t id() const { return id_; }

private:
    friend class TweenSystem;
    explicit Tween(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

}  // namespace engine
