#pragma once
// What the event system tells widgets about a pointer (a finger, or the mouse as pointer -1), and
// what a hit test reports. Object references are weak: a handler may destroy what it was told about.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Graphic;
class Canvas;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    int sortingOrder = 0;
    int depth = 0;            // draw index within its canvas (higher is drawn later, on top)
    float distance = 0;       // from the camera, world-space canvases only
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool isValid() const { return gameObject.get() != nullptr; }
    // The layer of the hit object (the game asks whether it is "UI"); -1 when it is gone.
    int layer() const { return gameObject ? gameObject->layer() : -1; }
};

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that got the press (and will get the click)
    Ref<GameObject> rawPointerPress;  // the object under the pointer when it went down
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool pressed = false;  // held down now
    int clickCount = 0;
    float clickTime = -1.0f;
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
