/*
 * Keeps tweens as heap entries and advances them once per frame. Add stamps an entry with an id
 * and the current frame, and EarlyUpdate passes the live ones to Step, which counts down the
 * delay, captures the start, applies eased progress and hands over to Finish at the end. Ending a
 * tween just sets its dead flag; the entry is erased after the EarlyUpdate loop, so indices and
 * Entry references hold while callbacks add or kill tweens.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Ids are never reused, so a handle kept past a reset can never reach a newer tween.
std::atomic<uint64_t> nextId{1};
}  // namespace

TweenSystem* TweenSystem::Get() { return Runtime::Get().GetOrAddSystem<TweenSystem>(); }

uint64_t TweenSystem::Add(std::unique_ptr<Entry> entry) {
    entry->id = nextId++;
    entry->createdFrame = Time::frameCount();
    const uint64_t id = entry->id;
    entries_.push_back(std::move(entry));
    return id;
}

TweenSystem::Entry* TweenSystem::Find(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id && !e->dead) return e.get();
    return nullptr;
}

void TweenSystem::Finish(Entry& e, bool complete) {
    // Dead is set before any callback runs, so a callback that ends the same tween again returns
    // here and completion runs once.
    if (e.dead) return;
    e.dead = true;
    if (!complete) return;
    if (e.hasTarget && !e.target) return;  // nothing left to write to
    // A tween completed before its first step has no start value yet, so it is captured before
    // apply runs.
    if (!e.started && e.capture) e.capture();
    e.started = true;
    if (e.apply) e.apply(Easing::Evaluate(e.ease, 1.0f));
    if (auto fn = std::move(e.onComplete)) fn();
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    int n = 0;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.dead || !e.hasTarget || e.targetKey != target) continue;
        Finish(e, complete);
        ++n;
    }
    return n;
}

void TweenSystem::KillAll() {
    // Neither apply nor onComplete runs here, and values stay where the last step left them.
    for (auto& e : entries_) e->dead = true;
}

bool TweenSystem::IsTweening(const Object* target) const {
    return std::any_of(entries_.begin(), entries_.end(), [target](const std::unique_ptr<Entry>& e) {
        return !e->dead && e->hasTarget && e->targetKey == target && e->target;
    });
}

int TweenSystem::activeCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const std::unique_ptr<Entry>& e) { return !e->dead; }));
}

void TweenSystem::Step(Entry& e) {
    if (e.hasTarget && !e.target) {
        e.dead = true;  // target destroyed: drop quietly
        return;
    }
    if (e.createdFrame == Time::frameCount()) return;  // starts next frame
    float dt = e.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (e.delay > 0) {
        e.delay -= dt;
        if (e.delay > 0) return;
        // With delay 0.1 and dt 0.25, delay becomes -0.15 and the tween advances by 0.15 this
        // frame.
        dt = -e.delay;  // what is left of this frame after the delay
        e.delay = 0;
    }
    if (!e.started) {
        e.started = true;
        if (e.capture) e.capture();
    }
    e.elapsed += dt;
    // The duration test also keeps a zero duration away from the division below.
    if (e.duration <= 0 || e.elapsed >= e.duration) {
        Finish(e, true);
        return;
    }
    if (e.apply) e.apply(Easing::Evaluate(e.ease, e.elapsed / e.duration));
}

void TweenSystem::EarlyUpdate() {
    // Callbacks may add or kill tweens; new ones wait for the next frame anyway.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        // The pointer stays good if a callback's Add reallocates the vector, since the entry
        // itself does not move.
        Entry* e = entries_[i].get();
        if (!e->dead) Step(*e);
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

}  // namespace engine
