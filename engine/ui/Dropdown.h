#pragma once
// A drop-down list: the closed control shows the chosen option's text in captionText; a click opens
// the list of every option on its own canvas above the control's one, with a full-screen catcher
// behind it that closes it again. Choosing an option sets value and runs onValueChanged(value) when it
// changed.
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Canvas;
class GameObject;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Action<int> onValueChanged;
    Ref<Text> captionText;
    float itemHeight = 72.0f;  // reference pixels per entry of the open list

    const std::vector<std::string>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& names);

    // The chosen index (0 with no options). SetValue clamps into the list, refreshes the caption and
    // notifies when the index changed; SetValueWithoutNotify does the same silently.
    int value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Re-reads the caption from the options.
    void RefreshShownValue();

    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // The open list's entry buttons (tests and input scripts find them by name "Item <i>").
    GameObject* listObject() const { return list_.get(); }

    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int Clamp(int index) const;
    std::vector<std::string> options_;
    int value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace engine
