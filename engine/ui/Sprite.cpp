/*
 * Builds sprites from a texture and a pixel rectangle, and divides by the texture's size on
 * request to turn those pixels into uv coordinates.
 */
#include "engine/ui/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Vector4& border, std::string name) {
    Rect rect(0, 0, 1, 1);
    // The size has to be read before the std::move below empties `texture`.
    if (texture) rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), rect, border, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, const Vector4& border,
                                       std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(texture);
    s->rect = rect;
    s->border = border;
    return s;
}

Rect Sprite::uv() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return Rect(0, 0, 1, 1);
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // A rect at (64, 0) sized 32x32 in a 128x64 texture gives x 0.5, y 0, width 0.25 and height
    // 0.5.
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

Vector2 Sprite::UvAt(const Vector2& pixel) const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        // Matches uv(), which covers 0..1 without a texture: the point becomes a fraction of the
        // sprite's own rect, or 0 along an empty side.
        return {rect.width > 0 ? pixel.x / rect.width : 0.0f, rect.height > 0 ? pixel.y / rect.height : 0.0f};
    }
    return {(rect.x + pixel.x) / texture->width(), (rect.y + pixel.y) / texture->height()};
}

}  // namespace engine
