#pragma once
// The root of a piece of interface. A screen overlay canvas covers the screen and is scaled from a
// reference resolution (1920x1080 by default, matching width and height half and half), so the
// interface is authored once in reference pixels and keeps its proportions on any screen; its world
// space is screen pixels. A world-space canvas stands in the room like any object (bubbles over fish)
// and can turn to face the camera.
//
// Draw order: world-space canvases first, farthest first, then overlays by sortingOrder (equal orders
// in the order they were enabled); inside a canvas, parents before children, children in sibling
// order. Hit tests see the reverse. A canvas below another canvas is simply part of it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;
class UiBatch;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Overlay scaling.
    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode m) { scaleMode_ = m; }
    const Vector2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& r) { referenceResolution_ = r; }
    // 0 scales by width only, 1 by height only, between blends them in log space.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    // The fixed factor used in ConstantPixelSize mode.
    void SetConstantScaleFactor(float f) { constantScale_ = f > 0 ? f : 1.0f; }
    // Screen pixels per canvas unit (1 for world-space canvases, whose Transform scales them).
    float scaleFactor() const;
    // The screen in canvas units (what an overlay root's rectangle covers).
    Vector2 overlaySize() const;

    // World space: the camera that sees it (null: the main camera), and whether the canvas turns
    // each frame to face that camera.
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    bool faceCamera() const { return faceCamera_; }
    void SetFaceCamera(bool f) { faceCamera_ = f; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // A world point to screen pixels (z = distance in front of the camera); false when it is behind
    // the camera or no camera is there. Overlays: the point itself.
    bool WorldToScreen(const Vector3& world, Vector3& screen) const;
    // A screen point onto the plane of `rect`, in rect's local space; false when the ray misses it.
    bool ScreenToLocal(const RectTransform* rect, const Vector2& screen, Vector2& local) const;

    // Overlay root: sizes the root rectangle to the screen in canvas units and places and scales it
    // so canvas units land on screen pixels. World-space roots: turns to the camera if asked.
    void FitToScreen();
    // Brings every rectangle of this canvas up to date: transforms, size fitters, layout groups.
    void UpdateLayout();
    // Adds this canvas's graphics to the batch (after UpdateLayout).
    void Draw(UiBatch& batch);

    // Enabled root canvases in draw order.
    static std::vector<Canvas*> DrawOrder();
    // Layout of every root canvas, now.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1920.0f, 1080.0f};
    float match_ = 0.5f;
    float constantScale_ = 1.0f;
    Ref<Camera> worldCamera_;
    bool faceCamera_ = false;
    uint64_t enableSerial_ = 0;
};

}  // namespace engine
