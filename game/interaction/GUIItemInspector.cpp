/*
 * Opens, fills and closes the inspector window. Show turns on the option panels, moves the
 * outline, slides the window in if it was closed, and sizes it at once; a coroutine then repeats
 * the layout over the next two frames. Hide undoes this and forgets the inspected object. The
 * stored outline and object tie the two together.
 */
#include "game/interaction/GUIItemInspector.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/interaction/GameplaySystems.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/OutlineManager.h"

namespace game {

namespace {
// Null when the scene has no gameplay systems, so callers must test the result.
OutlineManager* Outlines() {
    GameplaySystems* systems = GameplaySystems::Get();
    return systems ? &systems->OutlineManager() : nullptr;
}

// Without an outline manager the outline is switched off directly, so it does not stay lit.
void HideOutline(engine::Outline* outline) {
    if (OutlineManager* outlines = Outlines()) {
        outlines->HideOutline(outline);
    } else if (outline) {
        outline->SetEnabled(false);
    }
}
}  // namespace

void GUIItemInspector::OnEnable() {
    if (_window) _window->SetActive(false);
}

void GUIItemInspector::Show(engine::GameObject* inspectedObject, ItemCategory category,
                            const std::vector<int>& optionsToShow) {
    InspectorGuiManager* manager = inspectorGuiManager.get();
    if (manager) manager->ShowOptionPanels(optionsToShow);

    if (ItemCategoryExtensions::IsPlant(category)) {
        // Moving from an outlined object to a plant must also remove the earlier outline.
        HideOutline(_outline.get());
        _outline = nullptr;
    } else if (inspectedObject) {
        auto* renderer = inspectedObject->GetComponentInChildren<engine::MeshRenderer>();
        engine::GameObject* source = renderer ? renderer->gameObject() : inspectedObject;
        if (OutlineManager* outlines = Outlines()) {
            _outline = outlines->GetOutline(source);
            outlines->ShowOutline(_outline.get());
        }
    }

    // A window already open keeps its place and just changes content; the slide belongs to
    // opening.
    if (_window && !_window->activeSelf()) {
        _window->SetActive(true);
        // Slides in from the right edge.
        if (auto* rect = _window->GetComponent<engine::RectTransform>(); rect && slideDistance > 0.0f) {
            // A running slide is ended first, so that the position read next is the resting place
            // and not a point on the way. With a rest x of 10 and a slideDistance of 40, the
            // window starts at 50 and moves back to 10.
            engine::Tween::Kill(rect, true);
            const engine::Vector2 rest = rect->anchoredPosition();
            rect->SetAnchoredPosition({rest.x + slideDistance, rest.y});
            engine::Tween::Move(rect, rest, SlideSeconds).SetEase(engine::Ease::OutCubic).SetUnscaledTime();
        }
    }
    _inspectedObject = inspectedObject;
    FitToContent();
    StartCoroutine(RebuildLayout(optionsToShow));
}

// The list is taken by value because the coroutine outlives the call to Show, whose reference may
// be gone by the next frame.
engine::Routine GUIItemInspector::RebuildLayout(std::vector<int> optionsToShow) {
    co_await engine::NextFrame();
    if (InspectorGuiManager* manager = inspectorGuiManager.get()) {
        for (int index : optionsToShow)
            if (engine::GameObject* panel = manager->OptionPanel(index))
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel->GetComponent<engine::RectTransform>());
    }
    co_await engine::NextFrame();
    FitToContent();
}

// Height is padding, shown blocks and the gaps between them. With padding 20, blocks of 100 and 50
// and spacing 10, it is 20 + 150 + 10 = 180. Hidden blocks add neither height nor a gap.
void GUIItemInspector::FitToContent() {
    engine::VerticalLayoutGroup* column = _content.get();
    auto* rect = _window ? _window->GetComponent<engine::RectTransform>() : nullptr;
    if (!column || !rect) return;
    engine::Transform* t = column->transform();
    float height = column->padding().vertical();
    int shown = 0;
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        if (auto* r = child->gameObject()->GetComponent<engine::RectTransform>()) height += r->sizeDelta().y;
        ++shown;
    }
    if (shown > 1) height += column->spacing() * static_cast<float>(shown - 1);
    rect->SetSizeDelta({rect->sizeDelta().x, height});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(column->GetComponent<engine::RectTransform>());
}

void GUIItemInspector::Hide(engine::GameObject* inspectHideObject) {
    // A null argument closes the window whatever is inspected.
    if (inspectHideObject && inspectHideObject != _inspectedObject.get()) return;
    HideOutline(_outline.get());
    _outline = nullptr;
    if (_window) {
        if (auto* rect = _window->GetComponent<engine::RectTransform>()) engine::Tween::Kill(rect, true);
        _window->SetActive(false);
    }
    _inspectedObject = nullptr;
}

}  // namespace game
