/*
 * Stores a material's values in a property set that starts as a copy of its shader's defaults.
 * Setters write by name and raise the version; getters start from a fallback that the lookup
 * overwrites only when it finds the name. A texture, its scale and its offset share one slot, and
 * their setters all go through Slot.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

// shader_ is declared before props_ and so is set first; the defaults are read through it, after a
// null has been replaced.
Material::Material(const Shader* shader, std::string name)
    : shader_(shader ? shader : Shader::Default()), name_(std::move(name)), props_(shader_->defaults()) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
    const Shader* s = Shader::Find(shaderName);
    if (!s) Log::Warning(Str("Unknown shader \"", shaderName, "\"; using Lit"));
    return std::make_shared<Material>(s, std::move(name));
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_, name_);
    m->renderQueue_ = renderQueue_;
    m->props_ = props_;
    return m;
}

void Material::SetShader(const Shader* shader) {
    shader_ = shader ? shader : Shader::Default();
    // Values only the old shader read stay in the set too.
    for (const auto& e : shader_->defaults().entries())
        if (!props_.Find(e.id)) props_.Set(e.id, e.value);
    ++version_;
}

void Material::SetFloat(std::string_view name, float v) {
    props_.Set(name, v);
    ++version_;
}

float Material::GetFloat(std::string_view name) const {
    float f = 0;
    props_.TryGetFloat(name, f);
    return f;
}

void Material::SetColor(std::string_view name, const Color& c) {
    props_.Set(name, c);
    ++version_;
}

Color Material::GetColor(std::string_view name) const {
    Color c;
    props_.TryGetColor(name, c);
    return c;
}

void Material::SetVector(std::string_view name, const Vector4& v) {
    props_.Set(name, v);
    ++version_;
}

Vector4 Material::GetVector(std::string_view name) const {
    Vector4 v;
    props_.TryGetVector(name, v);
    return v;
}

TextureSlot& Material::Slot(std::string_view name) {
    const int id = ShaderProperties::PropertyToID(name);
    PropertyValue* v = props_.FindMutable(id);
    // A missing name, or one holding another kind of value such as a float, becomes an empty slot.
    // The pointer is looked up again because the earlier one does not refer to the new slot.
    if (!v || !std::holds_alternative<TextureSlot>(*v)) {
        props_.Set(id, TextureSlot{});
        v = props_.FindMutable(id);
    }
    // Raised before the caller writes through the reference, so use this for changes, not for
    // reads.
    ++version_;
    return std::get<TextureSlot>(*v);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> t) { Slot(name).texture = std::move(t); }

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const TextureSlot* s = props_.FindTexture(name);
    return s ? s->texture : nullptr;
}

void Material::SetTextureScale(std::string_view name, const Vector2& s) { Slot(name).scale = s; }

Vector2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* s = props_.FindTexture(name);
    return s ? s->scale : Vector2(1, 1);
}

void Material::SetTextureOffset(std::string_view name, const Vector2& o) { Slot(name).offset = o; }

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* s = props_.FindTexture(name);
    return s ? s->offset : Vector2(0, 0);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    props_ = other.props_;
    // The own shader's names stay readable even if the other shader lacked them.
    for (const auto& e : shader_->defaults().entries())
        if (!props_.Find(e.id)) props_.Set(e.id, e.value);
    // The raw field is copied, so -1 still means the queue of this material's own shader.
    renderQueue_ = other.renderQueue_;
    ++version_;
}

}  // namespace engine
