#pragma once
// A light component. The renderer uses the first enabled directional light (the sun through the
// room's window): it shines along the transform's forward. Point lights are accepted but not drawn.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    static const std::vector<Light*>& all();
    // The light the renderer uses this frame, or nullptr (ambient only).
    static Light* mainDirectional();

    LightType type() const { return type_; }
    void SetType(LightType t) { type_ = t; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    // Direction the light travels (world).
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Directional;
    Color color_{1.0f, 0.96f, 0.88f, 1};
    float intensity_ = 1.0f;
};

}  // namespace engine
