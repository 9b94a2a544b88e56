#pragma once
// The quads a graphic produces, in its RectTransform's local space; the canvas moves them to the
// screen, applies group alpha and hands them to the UI batch.
#include <memory>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/UiBatch.h"

namespace engine {

struct UiMesh {
    struct Quad {
        std::shared_ptr<const Texture> texture;  // null: white
        UiVertex v[4];  // bottom-left, bottom-right, top-right, top-left
    };
    std::vector<Quad> quads;

    void Clear() { quads.clear(); }
    void AddQuad(const Rect& local, const Rect& uv, const Color32& color,
                 const std::shared_ptr<const Texture>& texture = nullptr) {
        Quad q;
        q.texture = texture;
        q.v[0] = {{local.xMin(), local.yMin()}, {uv.xMin(), uv.yMin()}, color};
        q.v[1] = {{local.xMax(), local.yMin()}, {uv.xMax(), uv.yMin()}, color};
        q.v[2] = {{local.xMax(), local.yMax()}, {uv.xMax(), uv.yMax()}, color};
        q.v[3] = {{local.xMin(), local.yMax()}, {uv.xMin(), uv.yMax()}, color};
        quads.push_back(std::move(q));
    }
};

}  // namespace engine
