/*
 * Maps a pointer position to a number in a range and shows it through the fill and handle anchors.
 * Presses and drags go through MoveTo to SetNormalizedValue and SetValue, which notifies
 * listeners, while range changes take the silent path. Both paths end in SetValueWithoutNotify,
 * which stores the clamped value and redraws.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = std::max(min, max);
    SetValueWithoutNotify(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    SetValueWithoutNotify(value_);
}

float Slider::Clamp(float v) const {
    if (!std::isfinite(v)) v = min_;
    // std::clamp needs min_ <= max_, which SetRange ensures by raising max.
    v = std::clamp(v, min_, max_);
    return whole_ ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compares stored values, after clamping and rounding: on a whole-number slider from 0 to 10
    // standing at 1, asking for 1.4 notifies nobody.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    ShowValue();
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_)); }

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == PointerButton::Left && IsInteractable()) MoveTo(data);
}

// A press on a slider drags it at once, without the usual threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) MoveTo(data);
}

void Slider::MoveTo(const PointerEventData& data) {
    RectTransform* area = track ? track.get() : GetComponent<RectTransform>();
    if (!area) return;
    Canvas* canvas = area->canvas();
    Vector2 local;
    if (!canvas || !canvas->ScreenToLocal(area, data.position, local)) return;
    const Rect r = area->rect();
    if (r.width <= 0) return;
    // With r.x = -100, r.width = 200 and local.x = 50 the fraction is 0.75. SetNormalizedValue
    // clamps positions beyond the ends.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // fillRect and handle are plain public references, so assigning one moves nothing until the
    // next ShowValue.
    ShowValue();
}

void Slider::ShowValue() {
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
        f->SetSizeDelta({0.0f, 0.0f});
        f->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (RectTransform* h = handle.get()) {
        h->SetAnchors({t, 0.5f}, {t, 0.5f});
        h->SetAnchoredPosition({0.0f, 0.0f});
    }
}

}  // namespace engine
