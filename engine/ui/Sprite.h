#pragma once
// A picture for the interface: a rectangle of a texture, with an optional 9-slice border (pixels kept
// unscaled at the edges when the sprite is stretched). A sprite without a texture draws as white, so
// a plain coloured panel needs no picture at all.
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;  // null: white
    Rect rect;                         // pixels of the texture; the whole texture when created from one
    Vector4 border;                    // left, bottom, right, top in pixels

    // The whole texture (or a 1x1 white stand-in when texture is null).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Vector4& border = {},
                                          std::string name = {});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          const Vector4& border = {}, std::string name = {});

    Vector2 size() const { return rect.size(); }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // The sprite's rectangle in uv (0..1) of its texture.
    Rect uv() const;
    // Uv of a point given in pixels relative to the sprite rect's bottom-left corner.
    Vector2 UvAt(const Vector2& pixel) const;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
