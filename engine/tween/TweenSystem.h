#pragma once
// Runs the tweens once per frame, after input and the interface's pointer events and before the
// components' Update. Created by the first tween; Tween.h is the interface to use.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenSystem : public System {
public:
    struct Entry {
        uint64_t id = 0;
        Ref<Object> target;
        const Object* targetKey = nullptr;  // for Kill(target); only compared, never used
        bool hasTarget = false;
        std::function<void()> capture;      // reads the start value
        std::function<void(float)> apply;   // writes the value at eased progress
        std::function<void()> onComplete;
        float duration = 0;
        float delay = 0;
        float elapsed = 0;
        Ease ease = Ease::OutQuad;
        bool unscaled = false;
        bool started = false;
        bool dead = false;
        int createdFrame = 0;
    };

    static TweenSystem* Get();

    uint64_t Add(std::unique_ptr<Entry> entry);
    Entry* Find(uint64_t id);
    // Ends one tween now, optionally at its end value with its completion.
    void Finish(Entry& e, bool complete);
    int KillTarget(const Object* target, bool complete);
    void KillAll();
    bool IsTweening(const Object* target) const;
    int activeCount() const;

    void EarlyUpdate() override;
    int Order() const override { return 110; }

private:
    void Step(Entry& e);
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
