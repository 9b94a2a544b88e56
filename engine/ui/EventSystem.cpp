/*
 * Turns each frame's pointer samples into interface events. EarlyUpdate takes samples from the
 * installed source or from ReadInputDevices and hands them to Process, which hit-tests each
 * handled sample and runs press, then move, then drag, then scroll on that pointer's record in
 * pointers_. That order matters, because a press fixes the objects that the later steps and the
 * eventual release refer to. A finger's record ends with its release, while the mouse's stays,
 * carrying hover and click history from one press to the next. Disabling the system cancels
 * whatever is still held.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Compared with the time between two presses, not between a release and the next press.
constexpr float kDoubleClickSeconds = 0.3f;

// A world-space rectangle seen from behind projects with the opposite winding; it cannot be hit.
bool FacesAway(const RectTransform* rt, const Canvas& canvas) {
    auto corners = rt->GetWorldCorners();
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 p;
        if (!canvas.WorldToScreen(corners[i], p)) return true;
        s[i] = Vector2(p.x, p.y);
    }
    float area = 0;
    // Shoelace sum, twice the signed area. A unit square facing us, (0,0) (0,1) (1,1) (1,0), gives
    // 0 - 1 - 1 + 0 = -2, so it can be hit. A rectangle seen exactly edge-on gives 0 and does not
    // count as facing away.
    for (int i = 0; i < 4; ++i) area += s[i].x * s[(i + 1) % 4].y - s[(i + 1) % 4].x * s[i].y;
    return area > 0;  // bottom-left, top-left, top-right, bottom-right runs clockwise when facing us
}

// Walks the tree parent first and children in order, so hits come out in draw order and the caller
// has to reverse them. depth is shared by the whole walk, while allowed is passed by value so that
// a group affects its own subtree and not its siblings.
void CollectHits(Transform* t, bool allowed, const Vector2& point, Canvas& canvas, bool world,
                 std::vector<RaycastResult>& hits, int& depth) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->isActiveAndEnabled()) continue;
        // With a parent group that blocks nothing, allowed arrives false. A child group then stays
        // false whatever its own setting, unless it ignores parent groups, in which case its own
        // blocksRaycasts decides alone.
        allowed = g->ignoreParentGroups() ? g->blocksRaycasts() : (allowed && g->blocksRaycasts());
    }
    for (Graphic* graphic : go->GetComponents<Graphic>()) {
        if (!graphic->isActiveAndEnabled()) continue;
        // Counted before any filter, so the number is the widget's place among all active
        // graphics. If the second of three graphics is not a target, the hits carry depths 0 and
        // 2.
        const int myDepth = depth++;
        if (!allowed || !graphic->raycastTarget()) continue;
        RectTransform* rt = graphic->rectTransform();
        if (!rt->ContainsScreenPoint(point) || !graphic->Raycast(point)) continue;
        if (world && FacesAway(rt, canvas)) continue;
        RaycastResult r;
        r.gameObject = go;
        r.graphic = graphic;
        r.canvas = &canvas;
        r.sortingOrder = canvas.sortingOrder();
        r.depth = myDepth;
        r.screenPosition = point;
        Vector2 local;
        // A failed conversion does not drop the hit; it only leaves worldPosition and distance at
        // their defaults.
        if (canvas.ScreenToLocal(rt, point, local)) {
            r.worldPosition = t->TransformPoint(Vector3(local.x, local.y, 0));
            if (world) {
                if (Camera* cam = canvas.worldCamera())
                    r.distance = Vector3::Distance(cam->transform()->position(), r.worldPosition);
            }
        }
        hits.push_back(r);
    }
    for (Transform* child : t->children()) CollectHits(child, allowed, point, canvas, world, hits, depth);
}

// Returns the nearest shared ancestor, where an object counts as its own ancestor: for a panel and
// its child the result is the panel. Null when either is null or they sit in separate trees, which
// HandleEnterExit takes as going all the way to the top.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

bool IsTouch(int pointerId) { return pointerId != PointerEventData::kMousePointerId; }

}  // namespace

EventSystem* EventSystem::current() { return Runtime::Get().GetOrAddSystem<EventSystem>(); }

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) const {
    Canvas::ForceUpdateCanvases();
    std::vector<RaycastResult> results;
    auto order = Canvas::DrawOrder();
    // Both levels are reversed: if a lower canvas yields a1, a2 and an upper one b1, the result is
    // b1, a2, a1. Process relies on the first entry being the topmost.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas* canvas = *it;
        std::vector<RaycastResult> hits;
        int depth = 0;
        const bool world = canvas->renderMode() == RenderMode::WorldSpace;
        CollectHits(canvas->transform(), true, screenPoint, *canvas, world, hits, depth);
        results.insert(results.end(), hits.rbegin(), hits.rend());
    }
    return results;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    // Replaces what results held; it does not append.
    results = RaycastAll(data.position);
}

// Each branch runs a new hit test at the known position instead of using the raycast stored with
// the pointer, so the answer fits the widgets as they are at the time of the call.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Where the pointer was this frame (a finger that lifted this frame still counts), else where it
    // was last seen.
    if (auto seen = framePositions_.find(pointerId); seen != framePositions_.end())
        return !RaycastAll(seen->second).empty();
    auto it = pointers_.find(pointerId);
    if (it != pointers_.end()) return !RaycastAll(it->second.position).empty();
    // A finger the mouse stands in for is not one of ours, but the game may ask about it by id.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId == pointerId) return !RaycastAll(t.position).empty();
    }
    return false;
}

// The address points into pointers_ and stays valid only until that record is erased, which for a
// finger happens on release, so don't keep it across frames.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

std::vector<PointerSample> EventSystem::ReadInputDevices() {
    using Phase = PointerSample::Phase;
    std::vector<PointerSample> out;
    // Fingers the mouse and the wheel stand in for are skipped: the mouse itself is read below, and
    // the wheel's pinch is for the camera, not for pressing buttons.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.simulated) continue;
        PointerSample s;
        s.pointerId = t.fingerId;
        s.position = t.position;
        switch (t.phase) {
            case TouchPhase::Began: s.phase = Phase::Began; break;
            case TouchPhase::Moved: s.phase = Phase::Moved; break;
            case TouchPhase::Stationary: s.phase = Phase::Stationary; break;
            case TouchPhase::Ended: s.phase = Phase::Ended; break;
            case TouchPhase::Canceled: s.phase = Phase::Canceled; break;
        }
        out.push_back(s);
    }
    PointerSample mouse;
    mouse.pointerId = PointerEventData::kMousePointerId;
    const Vector3 mp = Input::mousePosition();
    mouse.position = Vector2(mp.x, mp.y);
    mouse.scrollDelta = Input::mouseScrollDelta();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    if (down && up) {
        // Pressed and released within one frame: both, in order.
        mouse.phase = Phase::Began;
        out.push_back(mouse);
        mouse.phase = Phase::Ended;
        // The first sample already carries the wheel movement; leaving it in the second would
        // scroll twice.
        mouse.scrollDelta = Vector2();
    } else if (down) {
        mouse.phase = Phase::Began;
    } else if (up) {
        mouse.phase = Phase::Ended;
    } else if (Input::GetMouseButton(0)) {
        // A held button reports Moved even when the mouse is still. Process treats Moved and
        // Stationary alike, so nothing depends on the difference.
        mouse.phase = Phase::Moved;
    } else {
        mouse.phase = Phase::Hover;
    }
    out.push_back(mouse);
    return out;
}

void EventSystem::EarlyUpdate() {
    if (!enabled_) {
        ReleaseAll();
        return;
    }
    Process(source_ ? source_() : ReadInputDevices());
}

void EventSystem::ReleaseAll() {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        PointerEventData& data = it->second;
        // Cancelling sends the up event and, if a drag was running, its end, but neither a click
        // nor a drop. Exits follow for whatever is still hovered; a pressed finger has already had
        // its exits by then.
        if (data.pressed) ProcessPress(data, false, true, true);
        HandleEnterExit(data, nullptr);
        it = pointers_.erase(it);
    }
}

void EventSystem::Process(const std::vector<PointerSample>& samples) {
    using Phase = PointerSample::Phase;
    // With mouse-as-finger both arrive for one press; fingers win so a tap is not handled twice.
    const bool anyTouch = std::any_of(samples.begin(), samples.end(), [](const PointerSample& s) { return IsTouch(s.pointerId); });
    std::vector<int> seen;
    framePositions_.clear();
    for (const PointerSample& s : samples) {
        // Stored before the mouse is skipped in favour of fingers, so IsPointerOverGameObject can
        // still answer for the mouse during a touch.
        framePositions_[s.pointerId] = s.position;
        if (anyTouch && !IsTouch(s.pointerId)) continue;
        auto [it, fresh] = pointers_.try_emplace(s.pointerId);
        PointerEventData& data = it->second;
        data.pointerId = s.pointerId;
        // A new record has no earlier position to measure from, and without this case its first
        // delta would be the distance from the default position.
        data.delta = fresh ? Vector2() : s.position - data.position;
        data.position = s.position;
        data.scrollDelta = s.scrollDelta;
        data.used = false;
        auto hits = RaycastAll(s.position);
        // Only the topmost hit drives events. Handlers are searched for upwards from it, so a
        // widget without handlers still shields what lies beneath it.
        data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        seen.push_back(s.pointerId);

        const bool pressed = s.phase == Phase::Began;
        // A mouse hovering while we still think it is down missed its release: release it now.
        const bool released = s.phase == Phase::Ended || s.phase == Phase::Canceled ||
                              (!IsTouch(s.pointerId) && s.phase == Phase::Hover && data.pressed);
        const bool cancelled = s.phase == Phase::Canceled;
        // A press we never saw begin (the source started mid-touch) starts now.
        const bool lateBegin = !data.pressed && !released && (s.phase == Phase::Moved || s.phase == Phase::Stationary);
        // A release counts only if a press is on record: an Ended sample for an unknown finger
        // sends no up or click, and its record is just erased below.
        ProcessPress(data, pressed || lateBegin, released && data.pressed, cancelled);
        // The mouse goes on after a release so that its hover is brought up to date; a lifted
        // finger has already sent its exits.
        if (!IsTouch(s.pointerId) || !released) {
            ProcessMove(data);
            ProcessDrag(data);
        }
        if (s.scrollDelta.sqrMagnitude() > 0) {
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.get(),
                                                           [&](IScrollHandler& h) { h.OnScroll(data); });
        }
        // Must come last, since data refers into the erased record.
        if (IsTouch(s.pointerId) && released) pointers_.erase(s.pointerId);
    }
    // Fingers that vanished without an end are cancelled; the mouse stays known between touches.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (IsTouch(it->first) && std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            PointerEventData& data = it->second;
            if (data.pressed) ProcessPress(data, false, true, true);
            HandleEnterExit(data, nullptr);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool cancelled) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        data.pressed = true;
        data.eligibleForClick = true;
        data.delta = Vector2();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // A finger has no hover before it lands, so its enter events go out here, ahead of the
        // down event.
        if (IsTouch(data.pointerId)) HandleEnterExit(data, over);

        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // A widget that handles clicks but not presses still becomes the pressed object; otherwise
        // the release would find nothing to click.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        const float now = Time::unscaledTime();
        // Each press is compared with the one before it. Mouse presses released on the same object
        // at 1.0, 1.2 and 1.6 seconds count as 1, 2 and 1, because the last gap of 0.4 is too
        // long.
        if (newPressed && newPressed == data.lastPress.get() && now - data.clickTime < kDoubleClickSeconds) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        // A press selects what it pressed, or nothing: a focused text field loses its focus.
        selected_ = newPressed;
        data.pointerPress = newPressed;
        data.rawPointerPress = over;
        // Looked up apart from the press, so the two may differ: for a button inside a draggable
        // list, pointerPress is the button and pointerDrag the list.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (data.pointerDrag) {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                data.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
        }
    }
    if (released) {
        data.pressed = false;
        // Goes to the pressed object even if the pointer has left it. After a drag has taken over,
        // pointerPress is null and no second up event is sent.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        GameObject* press = data.pointerPress.get();
        // The nearest click handler under the release must be the pressed object itself, so
        // pressing one button and letting go over another clicks neither. An object that handles
        // both press and drag stays eligible while dragged; released over itself it gets the
        // click, and then no drop is sent.
        if (!cancelled && press && press == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        } else if (!cancelled && data.pointerDrag && data.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
        }
        data.eligibleForClick = false;
        // Kept for counting double clicks. If a drag took the press away this stores null, so the
        // next press starts again at 1.
        data.lastPress = data.pointerPress;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        // Sent after any drop and before dragging and pointerDrag are cleared, so the handler
        // still sees the drag it is ending.
        if (data.pointerDrag && data.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
        data.dragging = false;
        data.pointerDrag = nullptr;
        if (IsTouch(data.pointerId)) HandleEnterExit(data, nullptr);
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    // Fingers only hover while they are down; the mouse always does.
    if (IsTouch(data.pointerId) && !data.pressed) return;
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.pressed || !data.pointerDrag) return;
    if (!data.dragging) {
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100, which just reaches it. The distance is taken from the press position, so slow
        // movement adds up over frames.
        const bool far = (data.pressPosition - data.position).sqrMagnitude() >= dragThreshold_ * dragThreshold_;
        if (data.useDragThreshold && !far) return;
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // The drag takes over from a different pressed object, such as a button in a list. On later
    // frames pointerPress is already null and Execute does nothing.
    if (data.pointerPress.get() != data.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Also runs in the frame the drag begins, and then for every sample while it lasts, even with
    // a zero delta.
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

// Keeps data.hovered equal to the objects that have had an enter and not yet an exit. Moving
// between two children of one panel exits the first and enters the second; the panel and
// everything above it hear nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // Iterates over a copy, so the loop holds even if a handler causes the list to change.
        auto hovered = data.hovered;
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            ExecuteEvents::Execute<IPointerExitHandler>(it->get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter) return;
    GameObject* common = FindCommonRoot(data.pointerEnter.get(), newEnter);
    if (GameObject* old = data.pointerEnter.get()) {
        // Stops below the shared ancestor. When the new object is a child of the old one, that
        // ancestor is the old object itself and nothing is exited.
        for (Transform* t = old->transform(); t && t->gameObject() != common; t = t->parent()) {
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
            std::erase_if(data.hovered, [go](const Ref<GameObject>& r) { return r.get() == go || !r; });
        }
    }
    data.pointerEnter = newEnter;
    // Enters go from the innermost object outwards. If newEnter is an ancestor of the old object
    // the loop ends at once, since it was entered before.
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        data.hovered.emplace_back(go);
    }
}

}  // namespace engine
