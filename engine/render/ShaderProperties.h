#pragma once
// A small table of named shader values (floats, colours, vectors, textures) shared by materials,
// per-renderer property blocks and the global shader values. Names are interned to ids
// (PropertyToID) so the backends compare ints, not strings, per draw.
// "_MainTex" is another name for "_BaseColorMap" and "_BaseColor" for "_Color".
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

struct TextureSlot {
    std::shared_ptr<Texture> texture;  // may be null: the shader samples white
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
};

using PropertyValue = std::variant<float, Color, Vector4, TextureSlot>;

class ShaderProperties {
public:
    // Stable for the life of the process; aliases map to the same id.
    static int PropertyToID(std::string_view name);
    static const std::string& IDToName(int id);

    struct Entry {
        int id;
        PropertyValue value;
    };

    void Set(int id, PropertyValue value);
    void Set(std::string_view name, PropertyValue value) { Set(PropertyToID(name), std::move(value)); }
    const PropertyValue* Find(int id) const;
    const PropertyValue* Find(std::string_view name) const { return Find(PropertyToID(name)); }
    PropertyValue* FindMutable(int id);
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    bool Remove(std::string_view name);
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

    // Typed reads: false when absent or of another type (a colour reads as a vector and back).
    bool TryGetFloat(std::string_view name, float& out) const;
    bool TryGetColor(std::string_view name, Color& out) const;
    bool TryGetVector(std::string_view name, Vector4& out) const;
    const TextureSlot* FindTexture(std::string_view name) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
