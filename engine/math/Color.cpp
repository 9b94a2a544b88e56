/*
 * Converts between RGB and hue, saturation and value by splitting the hue circle into six sectors,
 * with hue stored as a fraction of a turn.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    s = Mathf::Clamp01(s);
    // Repeat can return its upper limit, giving h of 6; the cap keeps that in sector 5 with f 1,
    // which is red.
    const int sector = Mathf::Min(static_cast<int>(h), 5);
    const float f = h - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    const float mx = Mathf::Max(Mathf::Max(c.r, c.g), c.b);
    const float mn = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    const float d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hh;
    if (mx == c.r)
        hh = (c.g - c.b) / d;
    else if (mx == c.g)
        hh = 2.0f + (c.b - c.r) / d;
    else
        hh = 4.0f + (c.r - c.g) / d;
    h = Mathf::Repeat(hh / 6.0f, 1.0f);
    // A tiny negative hue can round up to 1, the same hue as 0.
    if (h >= 1.0f) h = 0.0f;
}

}  // namespace engine
