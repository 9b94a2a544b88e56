#pragma once
// What a glass pane asks of the scene's cleaning trip: the camera move to the pane and back, the
// sponge's window, and the shop and camera switches that live above this area. The interaction
// area's GlassCleaningUseExample answers and registers itself while it is awake; without one a pane
// cannot be cleaned (and says so).
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Statics.h"

namespace engine {
class Transform;
}

namespace game {

class Glass;

class GlassCleaningHost {
public:
    virtual ~GlassCleaningHost() = default;

    // A cleaning is in progress, from the start of the trip until the cleaning ends or is aborted.
    inline static bool isCleaning = false;

    // The shop window is open.
    virtual bool IsShopOpen() const = 0;
    // Whether the shop may open.
    virtual void SetShopUsable(bool usable) = 0;
    // The orbit camera reacts to fingers again (after they lift).
    virtual void EnableCameraMove() = 0;
    // Starts the trip: the camera travels to `firstTransform`, then the pane glassList[glassNumber]
    // becomes the focused one and the cleaning-started event is raised.
    virtual void StartCleaningGlass(const std::vector<engine::Ref<Glass>>& glassList, engine::Transform* firstTransform,
                                    int glassNumber) = 0;
    // The sponge's window closes: the pointer comes back; a scrub that was running ends.
    virtual void EndCleanWindow() = 0;
    // The camera travels back to where it was when the trip started; `onArrival` runs when it is there.
    virtual void ReturnCamera(std::function<void()> onArrival) = 0;
    // The hand-held sponge shown again once the camera is back.
    virtual void EnablePlayerSponge() = 0;

    static GlassCleaningHost* Current() { return current_; }
    static void Register(GlassCleaningHost* host) { current_ = host; }
    static void Unregister(GlassCleaningHost* host) {
        if (current_ == host) current_ = nullptr;
    }

private:
    static inline GlassCleaningHost* current_ = nullptr;
};

inline engine::StaticReset g_glassCleaningHostReset([] { GlassCleaningHost::isCleaning = false; });

}  // namespace game
