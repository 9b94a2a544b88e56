#pragma once
// A readable picture of the interface for tools and scripted play: every active element of the
// enabled screen-overlay canvases with its scene path ("HUD/Money/Amount"), the text it shows, its
// rectangle in window pixels (origin top-left, like a tap) and whether it can be pressed now; then
// the elements of world-space canvases in front of their camera (the bubbles over fish), each with
// the window rectangle its corners cover.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class GameObject;

struct UiWidgetInfo {
    std::string path;
    std::string text;  // its own label's text, "" when it has none
    Rect rect;         // window pixels, origin top-left
    bool interactable = false;
    GameObject* object = nullptr;
};

class UiDump {
public:
    // Overlays in draw order, each element after its parent; then world-space canvases.
    static std::vector<UiWidgetInfo> Collect();
    // [{"path":...,"text":...,"rect":{"x":..,"y":..,"width":..,"height":..},"interactable":..}, ...]
    static std::string ToJson(const std::vector<UiWidgetInfo>& widgets);

    // The first active element at that path, or nullptr.
    static const UiWidgetInfo* FindByPath(const std::vector<UiWidgetInfo>& widgets, std::string_view path);
    // The first active, interactable element whose text, or an active child's, equals `text`.
    static const UiWidgetInfo* FindPressableWithText(const std::vector<UiWidgetInfo>& widgets, std::string_view text);
    // The scene path of an object: the names from its root down, joined by '/'.
    static std::string PathOf(const GameObject* object);
};

}  // namespace engine
