#pragma once
// Which outline is on screen: placement outlines the copy being placed, inspection the inspected
// item, and at most one of them shows at a time.
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Outline;
}  // namespace engine

namespace game {

class OutlineManager {
public:
    static constexpr float OutlineWidth = 4.0f;

    // The object's outline effect, or a new one (opaque red, 4 px wide, still hidden).
    engine::Outline* GetOutline(engine::GameObject* outlineSourceObj);
    // Hides the current outline, if any, and shows this one instead.
    void ShowOutline(engine::Outline* newOutline);
    // Hides the current outline when hiddenOutline is none or is the current one; otherwise nothing.
    void HideOutline(engine::Outline* hiddenOutline);

    engine::Outline* Current() const { return _currentOutline.get(); }

private:
    engine::Ref<engine::Outline> _currentOutline;
};

}  // namespace game
