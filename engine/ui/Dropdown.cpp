/*
 * Holds a list of option texts and a chosen index, and builds the open list from scratch on each
 * Show. The list lives on a separate canvas tracked by list_, which also serves as the expanded
 * flag. Clicking an entry or the blocker comes back through a weak reference to Hide, and an entry
 * then goes on to SetValue. Index changes pass through Clamp, so value_ can index options_
 * whenever there are any.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace engine {

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& names) {
    options_.insert(options_.end(), names.begin(), names.end());
    RefreshShownValue();
}

int Dropdown::Clamp(int index) const {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. With three options, 7 becomes 2 and -4 becomes 0.
    if (options_.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetValue(int index) {
    const int before = value_;
    SetValueWithoutNotify(index);
    // The clamped result is compared, not the argument: with three options and value 2,
    // SetValue(9) stays at 2 and notifies nobody.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamp(index);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.get())
        caption->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(value_)]);
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) return;
    RectTransform* self = GetComponent<RectTransform>();
    Canvas* own = self ? self->canvas() : nullptr;
    if (!own) return;

    Canvas* canvas = UiFactory::CreateCanvas(gameObject()->name() + " List", own->sortingOrder() + 50);
    // Copying the scaling settings gives both canvases the same units under screen scaling, so
    // itemHeight matches the control's reference pixels.
    canvas->SetReferenceResolution(own->referenceResolution());
    canvas->SetMatchWidthOrHeight(own->matchWidthOrHeight());
    canvas->FitToScreen();
    list_ = canvas->gameObject();
    Ref<Dropdown> me = this;

    // A click anywhere else closes the list.
    Image* catcher = UiFactory::CreateImage("Blocker", canvas->transform(), {0, 0, 0, 0});
    catcher->rectTransform()->Stretch();
    catcher->gameObject()->AddComponent<Button>()->onClick.Add([me] {
        if (me) me->Hide();
    });

    // The list opens below the control, as wide as it.
    const Rect screen = self->WorldRect();
    // WorldRect is used as screen pixels and divided into canvas units; the lower bound keeps a
    // zero scale out of the divisions.
    const float scale = std::max(canvas->scaleFactor(), 0.0001f);
    const float width = screen.width / scale;
    // The extra 16 is 8 units of padding above and below the entries: three entries of 72 make
    // 232.
    const float height = itemHeight * static_cast<float>(options_.size()) + 16.0f;
    Image* panel = UiFactory::CreateImage("Options", canvas->transform(), {0.11f, 0.19f, 0.26f, 0.97f},
                                          ProceduralSprites::RoundedRect(20));
    panel->SetType(Image::Type::Sliced);
    RectTransform* pr = panel->rectTransform();
    pr->SetAnchors({0, 0}, {0, 0});
    // Anchors at the canvas's lower left and a pivot at the panel's upper left make the position
    // below that of the panel's top left corner, 6 units under the control.
    pr->SetPivot({0, 1});
    pr->SetSizeDelta({width, height});
    pr->SetAnchoredPosition({screen.x / scale, screen.y / scale - 6.0f});

    for (size_t i = 0; i < options_.size(); ++i) {
        Button* item = UiFactory::CreateButton("Item " + std::to_string(i), panel->transform(), options_[i],
                                               {width - 16.0f, itemHeight - 8.0f});
        if (auto* image = item->GetComponent<Image>())
            image->SetColor(static_cast<int>(i) == value_ ? UiFactory::ButtonColor() : Color{1, 1, 1, 0.06f});
        RectTransform* ir = item->GetComponent<RectTransform>();
        ir->SetAnchors({0.5f, 1}, {0.5f, 1});
        ir->SetPivot({0.5f, 1});
        // Entries hang from the panel's top edge. Entry 2 at height 72 starts at -8 - 144 = -152,
        // and its button is 64 high, which leaves a gap of 8.
        ir->SetAnchoredPosition({0.0f, -8.0f - itemHeight * static_cast<float>(i)});
        // The index is captured by value, since the loop variable is gone by the time of the
        // click.
        const int index = static_cast<int>(i);
        item->onClick.Add([me, index] {
            if (!me) return;
            // Closing comes first, so onValueChanged listeners find the list shut and may open it
            // again or destroy the dropdown, which is not used after SetValue.
            me->Hide();
            me->SetValue(index);
        });
    }
}

void Dropdown::Hide() {
    if (GameObject* list = list_.get()) Destroy(list);
    // Clearing the reference makes IsExpanded false at once, and a second Hide finds nothing to
    // destroy.
    list_ = nullptr;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

// The list sits on its own canvas, so it is closed explicitly rather than left to go with the
// control.
void Dropdown::OnDestroy() { Hide(); }

}  // namespace engine
