/*
 * Lays out a gauge purely through anchors: values become fractions of the track, and those
 * fractions place the band and the marker.
 */
#include "game/interaction/InspectorGauge.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

float InspectorGauge::Along(float value) const {
    // On a scale of 0 to 40, 10 gives 0.25 and 50 is clamped to 1. An empty or reversed scale
    // gives 0 instead of dividing by zero.
    if (scaleMax <= scaleMin) return 0.0f;
    return std::clamp((value - scaleMin) / (scaleMax - scaleMin), 0.0f, 1.0f);
}

namespace {
// Stretches `rect` over [from, to] of its parent's width (0..1).
void Span(engine::RectTransform* rect, float from, float to) {
    if (!rect) return;
    rect->SetAnchors({from, 0.0f}, {std::max(from, to), 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
}
}  // namespace

void InspectorGauge::SetRange(float min, float max) {
    // Bounds may come in either order. They are stored unclamped; only the painted band is limited
    // to the track.
    _rangeMin = std::min(min, max);
    _rangeMax = std::max(min, max);
    Span(band.get(), Along(_rangeMin), Along(_rangeMax));
}

void InspectorGauge::SetFill(float t) {
    // Uses the same band as SetRange, so whichever is called last decides what it shows.
    Span(band.get(), 0.0f, std::clamp(t, 0.0f, 1.0f));
    if (marker) marker->gameObject()->SetActive(false);
}

void InspectorGauge::SetMarker(float value) {
    if (!marker) return;
    marker->gameObject()->SetActive(true);
    const float t = Along(value);
    marker->SetAnchors({t, 0.5f}, {t, 0.5f});
    marker->SetAnchoredPosition({0.0f, 0.0f});
}

void InspectorGauge::SetValueText(const std::string& text) {
    if (valueLabel) valueLabel->SetText(text);
}

void InspectorGauge::SetCaption(const std::string& text) {
    if (caption) caption->SetText(text);
}

}  // namespace game
