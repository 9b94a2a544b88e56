#pragma once
// The 2D layer drawn on top of the 3D scene: screen-space triangles in pixels (origin bottom-left,
// like every screen position), each with a texture and a colour, in the order they were added, with
// straight (non-premultiplied) alpha blending: out = src.rgb * src.a + dst.rgb * (1 - src.a).
// Fragment colour = texture(uv) * vertex colour; a null texture samples as opaque white, so untextured
// panels are just coloured quads. Uv (0, 0) is the texture's bottom-left corner (see Texture.h).
//
// Who fills it: the interface, once per frame (or whenever it changed: the batch keeps its contents
// until Clear). The renderer reads UiBatch::Current() after every camera that draws to the screen has
// drawn, so fill it in a system's PreRender (or a Render hook ordered before RenderSystem). Textures
// are held by shared_ptr, so anything referenced stays alive while it is in the batch.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

struct UiVertex {
    Vector2 position;  // pixels, origin bottom-left
    Vector2 uv;        // 0..1, (0, 0) bottom-left of the texture
    Color32 color;
};

// One run of triangles sharing a texture and a clip rectangle.
struct UiDrawCommand {
    std::shared_ptr<const Texture> texture;  // null: opaque white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    std::optional<Rect> clip;  // pixels; nothing outside it is drawn
};

class UiBatch {
public:
    // The batch the renderer draws this frame (process-wide, reset between tests).
    static UiBatch& Current();

    void Clear();
    bool empty() const { return commands_.empty(); }

    // An axis-aligned rectangle in pixels with a uv rectangle of the texture (default: all of it).
    void AddQuad(const Rect& rect, const Color32& color, const std::shared_ptr<const Texture>& texture = nullptr,
                 const Rect& uv = Rect(0, 0, 1, 1));
    // Any four corners, counter-clockwise from bottom-left (rotated sprites, projected labels).
    void AddQuad(const UiVertex& bottomLeft, const UiVertex& bottomRight, const UiVertex& topRight,
                 const UiVertex& topLeft, const std::shared_ptr<const Texture>& texture = nullptr);
    // Triangles; indices count from the first of `vertices` and must be below vertices.size()
    // (out-of-range triangles are dropped). Winding does not matter.
    void AddTriangles(std::span<const UiVertex> vertices, std::span<const uint32_t> indices,
                      const std::shared_ptr<const Texture>& texture = nullptr);

    // Everything added until the matching PopClip is clipped to this rectangle (pixels); nested clips
    // intersect. PopClip without a push is ignored.
    void PushClip(const Rect& pixels);
    void PopClip();
    std::optional<Rect> currentClip() const;

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }

private:
    // Opens a new command when the texture or the clip changed since the last one.
    UiDrawCommand& CommandFor(const std::shared_ptr<const Texture>& texture);

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
    std::vector<Rect> clipStack_;
};

}  // namespace engine
