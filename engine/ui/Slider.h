#pragma once
// A horizontal slider between minValue and maxValue (optionally whole numbers only). Pressing or
// dragging on it moves the handle under the pointer; the fill rectangle spans the fraction from the
// left (a sliced rounded image keeps its corners).
// onValueChanged(value) runs when the value changes; SetValueWithoutNotify skips the listeners.
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Action<float> onValueChanged;

    Ref<RectTransform> fillRect; // stretched from the track's left edge to the value
    Ref<RectTransform> handle;   // anchored along the track at the value's fraction
    Ref<RectTransform> track;    // the area a pointer maps onto (this object when empty)

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Sets the range (max below min is raised to min) and clamps the value into it, without notifying.
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); listeners run when the stored value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEnable() override;

private:
    float Clamp(float v) const;
    void MoveTo(const PointerEventData& data);
    void ShowValue();

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
