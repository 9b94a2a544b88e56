#pragma once
// One gauge line of the inspector's option panels: a caption, a track with the comfortable range
// painted on it, a marker where the value stands and a value text. Fill gauges (hunger) fill the
// track from the left instead of painting a range.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class InspectorGauge : public engine::Component {
public:
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::Text> valueLabel;
    engine::Ref<engine::RectTransform> track;  // full width of the gauge
    engine::Ref<engine::RectTransform> band;   // the comfortable range (or the fill)
    engine::Ref<engine::RectTransform> marker; // where the value stands
    engine::Ref<engine::Image> bandImage;
    float scaleMin = 0.0f;                     // the track's two ends, in the value's unit
    float scaleMax = 1.0f;

    // The comfortable range, clamped to the track.
    void SetRange(float min, float max);
    // A fill from the left: t in 0..1 (clamped); hides the marker.
    void SetFill(float t);
    // Where the value stands on the track (clamped); shows the marker.
    void SetMarker(float value);
    void SetValueText(const std::string& text);
    void SetCaption(const std::string& text);

    // 0..1 along the track.
    float Along(float value) const;
    float RangeMin() const { return _rangeMin; }
    float RangeMax() const { return _rangeMax; }

private:
    float _rangeMin = 0.0f;
    float _rangeMax = 0.0f;
};

}  // namespace game
