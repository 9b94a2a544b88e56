/*
 * Turns each request into an entry owned by the shared TweenSystem and gives the caller a Tween,
 * which holds nothing but the entry's id. The factories for object properties go through Make and
 * differ in how they read, write and interpolate; Value builds its entry itself because its start
 * is already known. The chained setters change the entry after it has been added, finding it again
 * by id, so copies of a Tween steer the same entry and a handle may outlive it.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using Entry = TweenSystem::Entry;

// Adds a tween of a value read by `get` and written by `set` while `target` lives; returns its id.
// A null target gives a tween that is dropped on its first step.
template <typename V, typename Get, typename Set, typename Lerp>
uint64_t Make(Object* target, V to, float duration, Get get, Set set, Lerp lerp) {
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->targetKey = target;
    // Set even for a null target, which sets such a tween apart from an ownerless one made by
    // Value, where this is left untouched.
    e->hasTarget = true;
    e->duration = duration;
    // Both closures need the same start value, so it lives in shared storage: capture fills it and
    // apply reads it. Until capture has run it holds only a default value, so apply must come
    // after.
    auto from = std::make_shared<V>();
    // The getters and setters passed in hold the raw target pointer, so capture and apply may run
    // only while the target lives.
    e->capture = [from, get] { *from = get(); };
    e->apply = [from, to, set, lerp](float t) { set(lerp(*from, to, t)); };
    return TweenSystem::Get()->Add(std::move(e));
}

float LerpFloat(float a, float b, float t) { return a + (b - a) * t; }
Vector3 LerpV3(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Vector2 LerpV2(const Vector2& a, const Vector2& b, float t) { return Vector2::LerpUnclamped(a, b, t); }
Color LerpColor(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
Quaternion LerpRot(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }

}  // namespace

Tween Tween::Alpha(CanvasGroup* target, float to, float duration) {
    return Tween(Make(target, to, duration, [target] { return target->alpha(); },
                      [target](float v) { target->SetAlpha(v); }, LerpFloat));
}

Tween Tween::Alpha(Graphic* target, float to, float duration) {
    // The setter takes the graphic's current colour on each step and replaces just its alpha, so
    // red, green and blue can be changed by other code during the fade.
    return Tween(Make(target, to, duration, [target] { return target->color().a; },
                      [target](float v) { target->SetColor(target->color().WithAlpha(v)); }, LerpFloat));
}

Tween Tween::ColorTo(Graphic* target, const Color& to, float duration) {
    // Alpha is part of the colour written here, so running this together with an Alpha tween on
    // the same graphic makes the two overwrite each other.
    return Tween(Make(target, to, duration, [target] { return target->color(); },
                      [target](const Color& c) { target->SetColor(c); }, LerpColor));
}

Tween Tween::Move(Transform* target, const Vector3& to, float duration) {
    return Tween(Make(target, to, duration, [target] { return target->position(); },
                      [target](const Vector3& p) { target->SetPosition(p); }, LerpV3));
}

Tween Tween::MoveLocal(Transform* target, const Vector3& to, float duration) {
    return Tween(Make(target, to, duration, [target] { return target->localPosition(); },
                      [target](const Vector3& p) { target->SetLocalPosition(p); }, LerpV3));
}

Tween Tween::Move(RectTransform* target, const Vector2& to, float duration) {
    return Tween(Make(target, to, duration, [target] { return target->anchoredPosition(); },
                      [target](const Vector2& p) { target->SetAnchoredPosition(p); }, LerpV2));
}

Tween Tween::SizeDelta(RectTransform* target, const Vector2& to, float duration) {
    return Tween(Make(target, to, duration, [target] { return target->sizeDelta(); },
                      [target](const Vector2& s) { target->SetSizeDelta(s); }, LerpV2));
}

Tween Tween::Scale(Transform* target, const Vector3& to, float duration) {
    return Tween(Make(target, to, duration, [target] { return target->localScale(); },
                      [target](const Vector3& s) { target->SetLocalScale(s); }, LerpV3));
}

// Because the entry records the rectangle as its target, pass the rectangle and not its Transform
// to Kill or IsTweening.
Tween Tween::Scale(RectTransform* target, const Vector3& to, float duration) {
    // The rectangle's object is the one to scale; the tween still watches the rectangle.
    return Tween(Make(target, to, duration, [target] { return target->transform()->localScale(); },
                      [target](const Vector3& s) { target->transform()->SetLocalScale(s); }, LerpV3));
}

Tween Tween::Rotate(Transform* target, const Quaternion& to, float duration) {
    return Tween(Make(target, to, duration, [target] { return target->rotation(); },
                      [target](const Quaternion& q) { target->SetRotation(q); }, LerpRot));
}

// There is no capture step, as `from` is given by the caller. Without an owner no object's
// destruction ends the tween, so whatever `onUpdate` refers to must last until it finishes or is
// killed.
Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onUpdate, Object* owner) {
    auto e = std::make_unique<Entry>();
    if (owner) {
        e->target = owner;
        e->targetKey = owner;
        e->hasTarget = true;
    }
    e->duration = duration;
    // Here t is the eased progress: from 10 to 20 at t = 0.25 hands over 12.5. An empty function
    // is accepted and skipped.
    e->apply = [from, to, fn = std::move(onUpdate)](float t) {
        if (fn) fn(from + (to - from) * t);
    };
    return Tween(TweenSystem::Get()->Add(std::move(e)));
}

int Tween::Kill(const Object* target, bool complete) {
    // Null stops nothing, so ownerless tweens can't be reached this way; they end through their
    // own handle or KillAll.
    if (!target) return 0;
    return TweenSystem::Get()->KillTarget(target, complete);
}

void Tween::KillAll() { TweenSystem::Get()->KillAll(); }

bool Tween::IsTweening(const Object* target) { return TweenSystem::Get()->IsTweening(target); }

int Tween::ActiveCount() { return TweenSystem::Get()->activeCount(); }

Tween& Tween::SetEase(Ease ease) {
    // Once the tween has ended the lookup finds nothing and the call does nothing, yet the chain
    // can go on. The other setters behave the same.
    if (auto* e = TweenSystem::Get()->Find(id_)) e->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative delays become zero.
    if (auto* e = TweenSystem::Get()->Find(id_)) e->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto* e = TweenSystem::Get()->Find(id_)) e->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    // An entry has one callback, so a second call replaces the first. Given to a tween that has
    // already ended, the function is dropped without being run.
    if (auto* e = TweenSystem::Get()->Find(id_)) e->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* e = TweenSystem::Get()->Find(id_)) TweenSystem::Get()->Finish(*e, complete);
}

// A default-made Tween has id 0 and is answered without asking the system.
bool Tween::IsActive() const { return id_ != 0 && TweenSystem::Get()->Find(id_) != nullptr; }

}  // namespace engine
