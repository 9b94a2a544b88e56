/*
 * Brings a picture from the player's folder to the material of a quad. Start finds the file by the
 * quad's number, decodes it, puts it in the shared slot and shows it at once; ScaleTextureAsync
 * then fills a smaller copy over many frames and swaps it in. The slots are static and shared by
 * all loaders, while scalesStarted_ belongs to one loader and decides which of its copies counts.
 * Only Show touches the material, so the cropping is worked out anew for each texture.
 */
#include "game/aquarium/PlayerImageLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/math/Mathf.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Files.h"

namespace game {

namespace {

std::vector<engine::Texture2DPtr> g_slots(PlayerImageLoader::SlotCount);
// The reset puts back exactly SlotCount empty slots, because the index checks below compare with
// SlotCount and not with the vector's size.
engine::StaticReset g_slotsReset([] { g_slots.assign(PlayerImageLoader::SlotCount, nullptr); });

}  // namespace

std::vector<engine::Texture2DPtr>& PlayerImageLoader::listOfLoadedTextures() { return g_slots; }

std::string PlayerImageLoader::Folder() { return engine::Application::persistentDataPath() + "/StreamingAssets/Backgrounds"; }

std::vector<std::string> PlayerImageLoader::PictureFiles(const std::string& folder) {
    std::vector<std::string> files = engine::Files::FindFiles(folder, ".png");
    const std::vector<std::string> jpegs = engine::Files::FindFiles(folder, ".jpg");
    files.insert(files.end(), jpegs.begin(), jpegs.end());
    return files;
}

void PlayerImageLoader::Start() {
    const std::string folder = Folder();
    // The data path is tested on its own because with an empty one Folder() would name a folder at
    // the root of the disk.
    if (engine::Application::persistentDataPath().empty() || !engine::Files::DirectoryExists(folder)) {
        engine::Log::Error("Podany folder nie istnieje: " + folder);
        return;
    }
    if (numberOfPlayerGraphic < 0 || numberOfPlayerGraphic >= SlotCount) {
        engine::Log::Warning(engine::Str("Picture quad number ", numberOfPlayerGraphic, " is outside 0..", SlotCount - 1));
        return;
    }
    auto& slot = g_slots[static_cast<size_t>(numberOfPlayerGraphic)];
    // A filled slot skips the search and the decoding, even if the files have changed since.
    if (slot) {
        Show(slot);
        return;
    }
    const std::vector<std::string> files = PictureFiles(folder);
    if (files.empty()) {
        engine::Log::Info("Brak plików graficznych w folderze: " + folder);
        return;
    }
    // With three pictures, quads 3 and 4 stop here and keep what they had.
    if (numberOfPlayerGraphic >= static_cast<int>(files.size())) return;
    const std::string& path = files[static_cast<size_t>(numberOfPlayerGraphic)];
    std::optional<engine::ImageData> image = engine::ImageCodec::DecodeFile(path);
    if (!image) {
        engine::Log::Warning("Skipped the picture " + path + ": it could not be read as an image");
        return;
    }
    auto texture = engine::Texture2D::FromPixels(image->width, image->height, std::move(image->pixels));
    texture->SetName(path);
    int w = texture->width(), h = texture->height();
    if (w % 4 != 0 || h % 4 != 0) {
        w -= w % 4;
        h -= h % 4;
        // A picture under 4 pixels on a side has no smaller multiple of 4; it shows as it is.
        if (w > 0 && h > 0) StartCoroutine(ScaleTextureAsync(texture, w, h));
    }
    // A 3001 x 1500 picture starts two scalings: to 3000 x 1500 above, then to 2048 x 1024 here.
    // The later one gives the picture its final size.
    if (h > MaxSide || w > MaxSide) {
        int tw, th;
        if (texture->height() < w) {
            tw = MaxSide;
            th = engine::Mathf::RoundToInt(static_cast<float>(MaxSide) / (static_cast<float>(w) / static_cast<float>(h)));
        } else {
            tw = engine::Mathf::RoundToInt(static_cast<float>(w) / static_cast<float>(h) * static_cast<float>(MaxSide));
            th = MaxSide;
        }
        // The short side of a very thin picture can round to 0, as with 1 x 4096; the floor of 1
        // keeps the size valid.
        StartCoroutine(ScaleTextureAsync(texture, std::max(tw, 1), std::max(th, 1)));
    }
    // This is stored before a scaling can finish, since each row waits for a frame, so the
    // finished copy finds its source in the slot.
    slot = texture;
    Show(texture);
}

// The first and last pixels of both images line up. From 4 columns to 3, column 1 samples 1 / 2 *
// 3 = 1.5, an even blend of source columns 1 and 2.
void PlayerImageLoader::ScaleRow(const engine::Texture2D& source, engine::Texture2D& target, int y) {
    const int sw = source.width(), sh = source.height(), tw = target.width(), th = target.height();
    // A one-pixel side samples the source's first row or column instead of dividing by zero.
    const float sy = th > 1 ? static_cast<float>(y) / static_cast<float>(th - 1) * static_cast<float>(sh - 1) : 0.0f;
    // The min keeps float rounding from reaching past the last row.
    const int y0 = static_cast<int>(std::floor(sy)), y1 = std::min(static_cast<int>(std::ceil(sy)), sh - 1);
    const float ty = std::clamp(sy - static_cast<float>(y0), 0.0f, 1.0f);
    const engine::Color32* px = source.data();
    engine::Color32* out = target.data() + static_cast<size_t>(y) * tw;
    for (int x = 0; x < tw; ++x) {
        const float sx = tw > 1 ? static_cast<float>(x) / static_cast<float>(tw - 1) * static_cast<float>(sw - 1) : 0.0f;
        const int x0 = static_cast<int>(std::floor(sx)), x1 = std::min(static_cast<int>(std::ceil(sx)), sw - 1);
        const float tx = std::clamp(sx - static_cast<float>(x0), 0.0f, 1.0f);
        const engine::Color c00 = px[static_cast<size_t>(y0) * sw + x0], c10 = px[static_cast<size_t>(y0) * sw + x1];
        const engine::Color c01 = px[static_cast<size_t>(y1) * sw + x0], c11 = px[static_cast<size_t>(y1) * sw + x1];
        const engine::Color top = c00 + (c10 - c00) * tx;
        const engine::Color bottom = c01 + (c11 - c01) * tx;
        out[x] = engine::Color32(top + (bottom - top) * ty);
    }
}

// The texture comes by value so that the coroutine holds its own handle through all its frames,
// after Start has returned.
engine::Routine PlayerImageLoader::ScaleTextureAsync(engine::Texture2DPtr texture, int targetWidth, int targetHeight) {
    const int mine = ++scalesStarted_;
    auto scaled = engine::Texture2D::Create(targetWidth, targetHeight, false);
    scaled->SetName(texture->name() + " (scaled)");
    for (int y = 0; y < scaled->height(); ++y) {
        ScaleRow(*texture, *scaled, y);
        co_await engine::NextFrame();
    }
    scaled->Apply(false);
    engine::Log::Info(engine::Str("Scaled the picture ", texture->name(), " to ", scaled->width(), "x", scaled->height()));
    // Only the last scaling asked for gives the picture its final size.
    if (mine != scalesStarted_) co_return;
    if (numberOfPlayerGraphic >= 0 && numberOfPlayerGraphic < SlotCount) {
        auto& slot = g_slots[static_cast<size_t>(numberOfPlayerGraphic)];
        // A slot that was reset or refilled in the meantime no longer holds the source and is left
        // alone.
        if (slot == texture) slot = scaled;
    }
    Show(scaled);
}

void PlayerImageLoader::Show(const engine::Texture2DPtr& texture) {
    // Recorded first, so ShownTexture reports the picture even when there is no quad or material
    // to put it on.
    shown_ = texture;
    engine::MeshRenderer* quad = quadRenderer.get();
    if (!quad || !texture) return;
    engine::MaterialPtr material = quad->material();
    if (!material) return;
    material->SetMainTexture(texture);
    engine::Vector2 scale(1, 1), offset(0, 0);
    const float picture = static_cast<float>(texture->width()) / static_cast<float>(std::max(texture->height(), 1));
    // With a quad aspect of 1.5 and a picture aspect of 2, scale.x is 0.75 and offset.x 0.125,
    // which shows the middle three quarters of the width.
    if (quadAspect > 0.0f && picture > 0.0f) {
        if (picture > quadAspect) scale.x = quadAspect / picture;  // wider than the quad: crop the sides
        else scale.y = picture / quadAspect;                       // taller: crop top and bottom
        offset = engine::Vector2((1.0f - scale.x) * 0.5f, (1.0f - scale.y) * 0.5f);
    }
    material->SetMainTextureScale(scale);
    material->SetMainTextureOffset(offset);
    quad->SetEnabled(true);
}

}  // namespace game
