/*
 * Walks the canvases' object trees into a flat list of widgets, then searches that list or writes
 * it as JSON. Collect makes a snapshot: the searches read only the list and return pointers into
 * it, which hold as long as the vector is alive and unchanged. Paths tie the two halves together,
 * since the list keeps no other parent link.
 */
#include "engine/ui/UiDump.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/storage/JsonWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// Climbs from the object to its root, putting each name in front: "Amount", "Money/Amount",
// "HUD/Money/Amount". A null object gives an empty path.
std::string UiDump::PathOf(const GameObject* object) {
    std::string path;
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

std::vector<UiWidgetInfo> UiDump::Collect() {
    std::vector<UiWidgetInfo> out;
    const float screenH = static_cast<float>(Screen::height());
    const Canvas* world = nullptr;  // the world-space canvas being walked, if any
    // A std::function rather than auto, so that the lambda can call itself by name.
    std::function<void(Transform*, const std::string&)> walk = [&](Transform* t, const std::string& parentPath) {
        GameObject* go = t->gameObject();
        // Leaves out the whole subtree, not just this object.
        if (!go->activeInHierarchy()) return;
        const std::string path = parentPath.empty() ? go->name() : parentPath + "/" + go->name();
        if (auto* rect = go->GetComponent<RectTransform>()) {
            rect->SyncChain();
            UiWidgetInfo info;
            info.path = path;
            info.object = go;
            Rect r = rect->WorldRect();
            if (world) {
                // The window rectangle the projected corners cover; none behind the camera.
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                bool seen = true;
                for (const Vector3& corner : rect->GetWorldCorners()) {
                    Vector3 p;
                    if (!world->WorldToScreen(corner, p)) seen = false;
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                }
                // One corner that fails to project drops the element and, because this leaves
                // walk, everything below it.
                if (!seen) return;
                r = Rect(x0, y0, x1 - x0, y1 - y0);
            }
            // Flips from a bottom-left to a top-left origin: on a screen 1080 high, a rectangle at
            // y 100 with height 50 gets y 1080 - 150 = 930.
            info.rect = Rect(r.x, screenH - (r.y + r.height), r.width, r.height);
            if (auto* text = go->GetComponent<Text>(); text && text->enabled()) info.text = text->text();
            if (auto* selectable = go->GetComponent<Selectable>(); selectable && selectable->isActiveAndEnabled())
                info.interactable = selectable->IsInteractable();
            out.push_back(std::move(info));
        }
        // Outside the RectTransform test, so a plain object adds no entry but its name still
        // appears in its children's paths.
        for (Transform* child : t->children()) walk(child, path);
    };
    const std::vector<Canvas*> order = Canvas::DrawOrder();
    // Must run before the world-space pass, because world is null only until that pass sets it and
    // is not cleared afterwards.
    for (Canvas* canvas : order)
        if (canvas->renderMode() == RenderMode::ScreenSpaceOverlay) walk(canvas->transform(), "");
    for (Canvas* canvas : order) {
        if (canvas->renderMode() != RenderMode::WorldSpace) continue;
        world = canvas;
        walk(canvas->transform(), "");
    }
    return out;
}

std::string UiDump::ToJson(const std::vector<UiWidgetInfo>& widgets) {
    JsonWriter w;
    w.BeginArray();
    for (const UiWidgetInfo& info : widgets) {
        w.BeginObject();
        w.Key("path");
        w.String(info.path);
        w.Key("text");
        w.String(info.text);
        w.Key("rect");
        w.BeginObject();
        w.Key("x");
        w.Float(info.rect.x);
        w.Key("y");
        w.Float(info.rect.y);
        w.Key("width");
        w.Float(info.rect.width);
        w.Key("height");
        w.Float(info.rect.height);
        w.EndObject();
        w.Key("interactable");
        w.Bool(info.interactable);
        w.EndObject();
    }
    w.EndArray();
    return w.Text();
}

// Siblings may share a name and so a path; the one collected first wins.
const UiWidgetInfo* UiDump::FindByPath(const std::vector<UiWidgetInfo>& widgets, std::string_view path) {
    for (const UiWidgetInfo& info : widgets)
        if (info.path == path) return &info;
    return nullptr;
}

// Parents precede their children in the list, so if a pressable element encloses another one that
// holds the text, the outer one is returned.
const UiWidgetInfo* UiDump::FindPressableWithText(const std::vector<UiWidgetInfo>& widgets, std::string_view text) {
    for (const UiWidgetInfo& info : widgets) {
        if (!info.interactable) continue;
        if (info.text == text) return &info;
        // A child's label: collected right after its parent, with a longer path below it.
        const std::string prefix = info.path + "/";
        // Matches descendants at any depth. The slash in the prefix keeps "Menu/Play" from
        // claiming the text of "Menu/Player".
        for (const UiWidgetInfo& other : widgets)
            if (other.path.compare(0, prefix.size(), prefix) == 0 && other.text == text) return &info;
    }
    return nullptr;
}

}  // namespace engine
