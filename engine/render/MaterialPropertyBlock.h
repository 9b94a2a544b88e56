#pragma once
// Per-renderer overrides of material values, read before the material's own: lets many fish share a
// material while each tail bends to its own rhythm, without copying the material.
#include <string_view>

#include "engine/render/ShaderProperties.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float v) { props_.Set(name, v); }
    void SetColor(std::string_view name, const Color& c) { props_.Set(name, c); }
    void SetVector(std::string_view name, const Vector4& v) { props_.Set(name, v); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { props_.Set(name, TextureSlot{std::move(t)}); }
    float GetFloat(std::string_view name) const {
        float f = 0;
        props_.TryGetFloat(name, f);
        return f;
    }
    Color GetColor(std::string_view name) const {
        Color c;
        props_.TryGetColor(name, c);
        return c;
    }
    bool HasProperty(std::string_view name) const { return props_.Has(name); }
    void Clear() { props_.Clear(); }
    bool isEmpty() const { return props_.empty(); }
    const ShaderProperties& properties() const { return props_; }

private:
    ShaderProperties props_;
};

}  // namespace engine
