/*
 * Gives the shop its item pictures, from a saved atlas when one fits and otherwise by
 * photographing the models. Start turns the catalogue's fingerprint into a file path and tries
 * LoadCached; if that fails, the Bake coroutine sets up models and cameras, lets frames pass,
 * packs the pictures, installs them and writes the file. Cell i of the atlas belongs to entry i of
 * IconItems, and baking, loading and cutting all rely on that same order. Item templates have to
 * be registered before Start runs, since items without one are left out.
 */
#include "game/scenes/ItemIconBaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/data/GameData.h"
#include "game/data/PlaceableItem.h"
#include "game/aquarium/GrabItem.h"
#include "game/interaction/ItemIcons.h"
#include "game/scenes/ShopPreview.h"

namespace game {

using engine::Vector3;

namespace {

// Bump when the way icons are drawn changes, so old atlases are not reused.
constexpr int BakeVersion = 3;
// Models stand this far apart along x. They all share one layer, so distance alone keeps a
// neighbour out of a picture.
constexpr float Spacing = 20.0f;
constexpr float BakeDepth = -200.0f;

// Folds in the bytes of the string and then 0xFF, a byte that UTF-8 text does not contain. The end
// mark makes "ab" then "c" hash differently from "a" then "bc". Reading as unsigned char keeps
// bytes above 127 from being sign-extended.
uint64_t Fnv(uint64_t h, const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return (h ^ 0xFFu) * 1099511628211ull;
}

// Exactly four decimals are printed, so numbers joined without a separator still split in one way
// only, and the same value gives the same text on each start.
std::string Num(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(f));
    return buf;
}

}  // namespace

// The order is that of the catalogue's item list. Entries that are not placeable, or whose
// template is not registered, take no cell.
std::vector<std::string> ItemIconBaker::IconItems() {
    std::vector<std::string> ids;
    for (Item* raw : GameData::Shared().Items()) {
        auto* item = dynamic_cast<PlaceableItem*>(raw);
        if (item && engine::Runtime::Get().HasTemplate(item->PhysicalRepresentation())) ids.push_back(item->id);
    }
    return ids;
}

// Items are hashed in atlas order, so adding, removing or reordering them changes the result as
// surely as editing a colour does.
uint64_t ItemIconBaker::ContentFingerprint() {
    uint64_t h = Fnv(1469598103934665603ull, "icons " + std::to_string(BakeVersion) + " " + std::to_string(Cell));
    for (const std::string& id : IconItems()) {
        const auto* item = GameData::Shared().FindItemAs<PlaceableItem>(id);
        const ModelHint& m = item->modelHint;
        h = Fnv(h, id + "|" + item->PhysicalRepresentation() + "|" + m.shape + "|" + Num(m.size.x) + Num(m.size.y) +
                       Num(m.size.z) + Num(m.color.r) + Num(m.color.g) + Num(m.color.b) + Num(m.accentColor.r) +
                       Num(m.accentColor.g) + Num(m.accentColor.b));
    }
    return h;
}

std::string ItemIconBaker::CachePath(uint64_t fingerprint) {
    char name[64];
    // Padding to 16 hex digits keeps the name's length fixed: 0x1a2b becomes
    // item-icons-0000000000001a2b.png.
    std::snprintf(name, sizeof name, "item-icons-%016llx.png", static_cast<unsigned long long>(fingerprint));
    const std::string& dir = engine::Application::persistentDataPath();
    // An empty path means there is nowhere to keep the atlas: LoadCached then returns false and
    // Bake skips the write.
    return dir.empty() ? std::string() : (std::filesystem::path(dir) / name).string();
}

namespace {

// Cuts one sprite per id out of the atlas. Id 10 in a three-row atlas is column 2, row 1: x = 256
// and y = 384 - 2 * 128 = 128.
void InstallAtlas(std::shared_ptr<engine::Texture2D> atlas, const std::vector<std::string>& ids) {
    atlas->SetName("ItemIcons");
    std::map<std::string, engine::SpritePtr> icons;
    const int rows = atlas->height() / ItemIconBaker::Cell;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int col = static_cast<int>(i) % ItemIconBaker::Columns;
        const int row = static_cast<int>(i) / ItemIconBaker::Columns;
        if (row >= rows) break;
        // Row 0 at the top of the picture; pixel rows count from the bottom.
        const float y = static_cast<float>(atlas->height() - (row + 1) * ItemIconBaker::Cell);
        const engine::Rect rect(static_cast<float>(col * ItemIconBaker::Cell), y, ItemIconBaker::Cell, ItemIconBaker::Cell);
        icons[ids[i]] = engine::Sprite::Create(atlas, rect, {}, ids[i]);
    }
    ItemIcons::SetAtlas(std::move(icons));
}

}  // namespace

// False means the caller has to bake, whether the file is absent, unreadable or of the wrong size.
bool ItemIconBaker::LoadCached(const std::string& cachePath) {
    if (cachePath.empty() || !std::filesystem::exists(cachePath)) return false;
    const std::vector<std::string> ids = IconItems();
    auto atlas = engine::Texture2D::LoadFromFile(cachePath, false);
    // Rounds up to whole rows: 17 items need (17 + 7) / 8 = 3, so the picture has to be 1024 by
    // 384. An empty catalogue still counts as one row, matching what Bake writes.
    const int rows = (static_cast<int>(ids.size()) + Columns - 1) / Columns;
    if (!atlas || atlas->width() != Cell * Columns || atlas->height() != Cell * std::max(rows, 1)) {
        engine::Log::Warning("Item icons in " + cachePath + " do not fit the catalogue; baking them again");
        return false;
    }
    InstallAtlas(atlas, ids);
    return true;
}

void ItemIconBaker::Start() {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!renderer || !renderer->drawsPixels()) return;
    const std::string path = CachePath(ContentFingerprint());
    if (LoadCached(path)) return;
    StartCoroutine(Bake(path));
}

// The path is taken by value because the coroutine goes on after Start has returned; a reference
// would be left dangling.
engine::Routine ItemIconBaker::Bake(std::string cachePath) {
    const std::vector<std::string> ids = IconItems();
    struct Shot {
        engine::GameObject* model = nullptr;
        engine::GameObject* camera = nullptr;
        std::shared_ptr<engine::RenderTexture> target;
    };
    // One entry per id, also for items that yield no picture, so indices stay in step with the
    // atlas cells. An entry without a target leaves its cell transparent.
    std::vector<Shot> shots(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto* item = GameData::Shared().FindItemAs<PlaceableItem>(ids[i]);
        // Item 3, for example, stands at (60, -200, 0).
        const Vector3 at(static_cast<float>(i) * Spacing, BakeDepth, 0.0f);
        engine::GameObject* model = engine::Runtime::Get().Instantiate(item->PhysicalRepresentation(), at,
                                                                       engine::Quaternion::Euler(0, 155, 0));
        if (!model) continue;
        // A picture, not a living thing: the placed-object and growth rules stay asleep.
        for (auto* grab : model->GetComponentsInChildren<GrabItem>(true)) grab->SetEnabled(false);
        for (auto* plant : model->GetComponentsInChildren<PlantManager>(true)) plant->SetEnabled(false);
        for (auto* fish : model->GetComponentsInChildren<SchoolChild>(true)) fish->SetEnabled(false);
        // The camera is framed once on the bounds measured below, so a body that fell during the
        // frames waited for would drop out of its picture.
        for (auto* body : model->GetComponentsInChildren<engine::Rigidbody>(true)) body->SetIsKinematic(true);
        for (auto* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) r->gameObject()->SetLayer(BakeLayer);
        engine::Bounds bounds;
        const bool any = ShopPreview::ModelBounds(*model, bounds, true);
        if (!any) {
            engine::Destroy(model);
            continue;
        }
        Shot& shot = shots[i];
        shot.model = model;
        shot.camera = engine::GameObject::Create("IconCamera " + ids[i]);
        auto* cam = shot.camera->AddComponent<engine::Camera>();
        cam->SetCullingMask(engine::LayerMask::Bit(BakeLayer));
        cam->SetFieldOfView(28.0f);
        cam->SetBackgroundColor({0, 0, 0, 0});
        ShopPreview::FrameBounds(*cam, bounds, Vector3(0.0f, 0.45f, -1.0f), 1.08f);
        shot.target = engine::RenderTexture::Create(Cell, Cell);
        cam->SetTargetTexture(shot.target);
    }
    // The cameras draw in the course of normal frames, not when they are created, so their targets
    // are read only after these waits. Models and cameras have to live until then.
    co_await engine::NextFrame();
    co_await engine::NextFrame();

    const int rows = std::max(1, (static_cast<int>(ids.size()) + Columns - 1) / Columns);
    std::vector<engine::Color32> pixels(static_cast<size_t>(Cell * Columns * Cell * rows), engine::Color32(0, 0, 0, 0));
    const int width = Cell * Columns, height = Cell * rows;
    engine::Texture2D picture(Cell, Cell, false);
    for (size_t i = 0; i < ids.size(); ++i) {
        const int col = static_cast<int>(i) % Columns, row = static_cast<int>(i) / Columns;
        if (!shots[i].target || !shots[i].target->ReadPixels(picture)) continue;
        // Bottom pixel row of this cell, counted the same way as in InstallAtlas.
        const int y0 = height - (row + 1) * Cell;
        for (int y = 0; y < Cell; ++y)
            for (int x = 0; x < Cell; ++x) {
                // The picture's own alpha is not used: (2, 2, 2) turns fully clear, while (3, 0,
                // 0) turns fully opaque.
                engine::Color32 px = picture.GetPixel32(x, y);
                // The cleared background becomes transparent, so icons sit on any panel.
                if (px.r < 3 && px.g < 3 && px.b < 3) px = engine::Color32(0, 0, 0, 0);
                else px.a = 255;
                pixels[static_cast<size_t>((y0 + y) * width + col * Cell + x)] = px;
            }
    }
    for (const Shot& s : shots) {
        if (s.model) engine::Destroy(s.model);
        if (s.camera) engine::Destroy(s.camera);
    }
    auto atlas = engine::Texture2D::FromPixels(width, height, pixels, false);
    InstallAtlas(atlas, ids);
    // The icons are already installed at this point, so a failed write costs only another bake at
    // the next start.
    if (!cachePath.empty() && !engine::ImageCodec::WritePng(cachePath, width, height, pixels)) {
        engine::Log::Warning("Could not keep the item icons in " + cachePath);
    }
}

}  // namespace game
