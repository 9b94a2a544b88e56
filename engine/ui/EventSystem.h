#pragma once
// The interface's pointer handling, once per frame after input: hit-tests the widgets under each
// finger (or the mouse when no finger is down) and sends enter/exit, down/up, click and drag events
// to the components that implement the handlers (EventInterfaces.h).
//
// Hit tests (RaycastAll) go through every enabled root canvas, topmost first: overlays by descending
// sorting order, then world-space canvases nearest first; within a canvas, later-drawn widgets first.
// A widget counts when it is a live Graphic with raycastTarget on, its rectangle covers the point,
// and no CanvasGroup on it or above it (up to one that ignores its parents) has blocksRaycasts off.
//
// Touch rules: a finger enters on press and exits on release; a click is a press and a release on
// the same handler; a cancelled touch releases without a click; once a drag handler starts dragging,
// a press on another object is released without a click. The mouse hovers between presses.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"

namespace engine {

// One pointer's state this frame, in screen pixels.
struct PointerSample {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled, Hover };
    int pointerId = PointerEventData::kMousePointerId;
    Vector2 position;
    Phase phase = Phase::Hover;
    Vector2 scrollDelta;
};

class EventSystem : public System {
public:
    // The runtime's event system (created on first use).
    static EventSystem* current();

    // Widgets under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // True when the pointer (a finger id, or -1 for the mouse) is over a widget: at its position this
    // frame (also for a finger that lifted this frame), else where it was last seen; a finger the
    // mouse stands in for is looked up in the input facility.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    // Movement in screen pixels before a press turns into a drag.
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px; }

    // What the last press pressed (nothing when it pressed no widget), or what was set.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = go; }

    // Where pointers come from. The default reads the input facility's real touches and the left
    // mouse button (the fingers standing in for the mouse and wheel are skipped); tests and tools may
    // supply their own.
    using PointerSource = std::function<std::vector<PointerSample>()>;
    void SetPointerSource(PointerSource source) { source_ = std::move(source); }
    static std::vector<PointerSample> ReadInputDevices();

    // Processes one frame of pointer samples now (EarlyUpdate does this with the source's samples).
    void Process(const std::vector<PointerSample>& samples);
    // The state kept for a pointer, or nullptr when it is not down (fingers) or never seen.
    const PointerEventData* pointer(int pointerId) const;

    void EarlyUpdate() override;
    // After the input facility's EarlyUpdate.
    int Order() const override { return 100; }

private:
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool cancelled);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void ReleaseAll();

    std::map<int, PointerEventData> pointers_;
    std::map<int, Vector2> framePositions_;
    PointerSource source_;
    Ref<GameObject> selected_;
    float dragThreshold_ = 10.0f;
    bool enabled_ = true;
};

}  // namespace engine
