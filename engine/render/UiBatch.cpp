/*
 * Collects interface triangles into one vertex array and one index array, cut into commands that
 * each cover a run of indices with the same texture and clip. AddQuad builds four corners and
 * passes them to AddTriangles, which asks CommandFor for the run to extend. Drawing order is the
 * order of adding, so a texture used again after another one starts a new command.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>

#include "engine/core/Statics.h"

namespace engine {

UiBatch& UiBatch::Current() {
    static UiBatch batch;
    static StaticReset reset([] { batch = UiBatch{}; });
    return batch;
}

void UiBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
}

std::optional<Rect> UiBatch::currentClip() const {
    if (clipStack_.empty()) return std::nullopt;
    return clipStack_.back();
}

void UiBatch::PushClip(const Rect& pixels) {
    Rect r = pixels.Normalised();
    if (!clipStack_.empty()) {
        const Rect& o = clipStack_.back();
        // Keeps the overlap of the new and the enclosing clip. If they miss each other, say
        // 150..200 inside 0..100, x0 is 150 and x1 is 100; the max below then gives zero width at
        // 150 instead of a negative one.
        const float x0 = std::max(r.xMin(), o.xMin()), y0 = std::max(r.yMin(), o.yMin());
        const float x1 = std::min(r.xMax(), o.xMax()), y1 = std::min(r.yMax(), o.yMax());
        r = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    clipStack_.push_back(r);
}

void UiBatch::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

UiDrawCommand& UiBatch::CommandFor(const std::shared_ptr<const Texture>& texture) {
    const std::optional<Rect> clip = currentClip();
    if (!commands_.empty()) {
        UiDrawCommand& last = commands_.back();
        // Only the last command can grow, since a run must stay contiguous in indices_ and keep
        // the drawing order.
        if (last.texture == texture && last.clip == clip) return last;
    }
    UiDrawCommand c;
    c.texture = texture;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    c.clip = clip;
    commands_.push_back(std::move(c));
    return commands_.back();
}

void UiBatch::AddQuad(const Rect& rect, const Color32& color, const std::shared_ptr<const Texture>& texture,
                      const Rect& uv) {
    AddQuad(UiVertex{{rect.xMin(), rect.yMin()}, {uv.xMin(), uv.yMin()}, color},
            UiVertex{{rect.xMax(), rect.yMin()}, {uv.xMax(), uv.yMin()}, color},
            UiVertex{{rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMax()}, color},
            UiVertex{{rect.xMin(), rect.yMax()}, {uv.xMin(), uv.yMax()}, color}, texture);
}

void UiBatch::AddQuad(const UiVertex& bottomLeft, const UiVertex& bottomRight, const UiVertex& topRight,
                      const UiVertex& topLeft, const std::shared_ptr<const Texture>& texture) {
    const UiVertex v[4] = {bottomLeft, bottomRight, topRight, topLeft};
    static constexpr uint32_t kIdx[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(v, kIdx, texture);
}

void UiBatch::AddTriangles(std::span<const UiVertex> vertices, std::span<const uint32_t> indices,
                           const std::shared_ptr<const Texture>& texture) {
    if (vertices.empty() || indices.size() < 3) return;
    UiDrawCommand& cmd = CommandFor(texture);
    // Taken before the insert: with 8 vertices present, index 2 of the caller becomes 10.
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const uint32_t n = static_cast<uint32_t>(vertices.size());
    // One or two indices left over at the end are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) continue;
        indices_.push_back(base + indices[i]);
        indices_.push_back(base + indices[i + 1]);
        indices_.push_back(base + indices[i + 2]);
        cmd.indexCount += 3;
    }
    // Drops a command that was just opened and got no triangle; one that already had triangles has
    // a nonzero count and stays.
    if (cmd.indexCount == 0 && &cmd == &commands_.back() && cmd.firstIndex == indices_.size()) {
        commands_.pop_back();  // nothing valid was added
    }
}

}  // namespace engine
