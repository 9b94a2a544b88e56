#pragma once
// A shader plus named values. Materials are shared assets (std::shared_ptr): every renderer that holds
// the same material shows every change to it; MeshRenderer::material() makes a per-object copy first.
// A new material starts with its shader's properties at their defaults, so HasProperty("_Color") is
// true for every built-in shader; setting a name the shader does not read is kept (and harmless).
// Missing names read as 0 / clear / null with no log line.
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    // nullptr shader: "Lit".
    explicit Material(const Shader* shader = nullptr, std::string name = "Material");
    // Unknown shader names log a warning and use "Lit".
    static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = "Material");
    // A separate material with the same shader, values and queue.
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    const Shader* shader() const { return shader_; }
    // Keeps the values already set; adds the new shader's defaults for names not yet present.
    void SetShader(const Shader* shader);

    // -1 (the default) means the shader's queue.
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
    void SetRenderQueue(int q) { renderQueue_ = q; ++version_; }
    bool isTransparent() const { return renderQueue() > RenderQueue::GeometryLast; }

    bool HasProperty(std::string_view name) const { return props_.Has(name); }
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, const Color& c);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& v);
    Vector4 GetVector(std::string_view name) const;
    // Keeps the slot's scale and offset.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& s);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& o);
    Vector2 GetTextureOffset(std::string_view name) const;

    // "_Color" and "_BaseColorMap" (alias "_MainTex").
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_BaseColorMap"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_BaseColorMap", std::move(t)); }
    Vector2 mainTextureScale() const { return GetTextureScale("_BaseColorMap"); }
    void SetMainTextureScale(const Vector2& s) { SetTextureScale("_BaseColorMap", s); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_BaseColorMap"); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_BaseColorMap", o); }

    // Takes every value of `other` (its shader stays this material's own).
    void CopyPropertiesFromMaterial(const Material& other);

    const ShaderProperties& properties() const { return props_; }
    // Bumped on every change; backends may cache per version.
    uint32_t version() const { return version_; }

private:
    TextureSlot& Slot(std::string_view name);

    const Shader* shader_;
    std::string name_;
    int renderQueue_ = -1;
    ShaderProperties props_;
    uint32_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
