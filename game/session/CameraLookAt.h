#pragma once
// What the room's views look at. A tank controller asks for its own look-at point while it is
// enabled and gives it back when disabled; the scene's camera manager answers. With no answerer in
// the scene a request does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"

namespace game {

class CameraLookAt : public engine::Component {
public:
    virtual void SetLookAtOverride(engine::Transform* newLookAtPoint) = 0;
    // Every view back to the default point.
    virtual void ClearLookAtOverride() = 0;

    // The scene's answerer, or nullptr.
    static CameraLookAt* Current() { return current().get(); }

protected:
    // The answerer registers itself when it wakes and leaves when destroyed.
    static void SetCurrent(CameraLookAt* answerer) { current() = answerer; }

private:
    static engine::Ref<CameraLookAt>& current() {
        static engine::Ref<CameraLookAt> ref;
        static engine::StaticReset reset([] { ref = nullptr; });
        return ref;
    }
};

}  // namespace game
