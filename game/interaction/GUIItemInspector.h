#pragma once
// The inspector's window: shows the option panels of the inspected object, puts the red outline on
// it (plants go without), and lays the window out over two frames (the panels first, then the
// window around them). Starts hidden whenever it is enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/ItemCategory.h"

namespace engine {
class Outline;
class VerticalLayoutGroup;
}

namespace game {

class InspectorGuiManager;

class GUIItemInspector : public engine::Component {
public:
    engine::Ref<engine::GameObject> _window;
    engine::Ref<game::InspectorGuiManager> inspectorGuiManager;
    engine::Ref<engine::GameObject> _inspectedObject;
    engine::Ref<engine::Outline> _outline;
    static constexpr float SlideSeconds = 0.22f;
    float slideDistance = 0.0f;  // how far right of its place the window starts when it opens
    // The window's column of blocks; the window's height follows the blocks shown.
    engine::Ref<engine::VerticalLayoutGroup> _content;

    void OnEnable() override;

    void Show(engine::GameObject* inspectedObject, ItemCategory category, const std::vector<int>& optionsToShow);
    // Nothing when an object is given and it is not the inspected one.
    void Hide(engine::GameObject* inspectHideObject);

    engine::GameObject* InspectedObject() const { return _inspectedObject.get(); }
    bool IsShown() const { return _window && _window->activeSelf(); }

    // Sets the window's height to its shown blocks and lays them out.
    void FitToContent();

private:
    engine::Routine RebuildLayout(std::vector<int> optionsToShow);
};

}  // namespace game
