/*
 * Maps interface units to the screen or the world and draws canvas trees into a batch. OnEnable
 * and OnDisable maintain a shared list of enabled canvases, which DrawOrder reduces to roots and
 * sorts. Draw reads the transforms that FitToScreen and UpdateLayout set, so it belongs after
 * both. These three return at once on a nested canvas, because the root's walk covers that branch.
 * WorldToScreen and ScreenToLocal take render mode and camera from the root too, so drawing and
 * point conversion agree.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderSystem.h"

namespace engine {

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t& Serial() {
    static uint64_t serial = 0;
    return serial;
}
StaticReset resetCanvases([] {
    Enabled().clear();
    Serial() = 0;
});

// Draws a node's own graphics, then its children with the alpha reached here, which gives
// parents-first order. The one mesh is passed down and cleared before each graphic fills it.
void DrawNode(Transform* t, float parentAlpha, UiBatch& batch, const Canvas& canvas, UiMesh& mesh) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    float alpha = parentAlpha;
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->isActiveAndEnabled()) continue;
        // With 0.5 from above and a group alpha of 0.8 the result is 0.4; a group that ignores its
        // parents restarts from 1 and gives 0.8.
        alpha = (g->ignoreParentGroups() ? 1.0f : alpha) * g->alpha();
    }
    // Zero alpha skips this node's graphics but not its children, since a group further down may
    // ignore its parents and be visible again.
    if (alpha > 0.0f) {
        for (Graphic* graphic : go->GetComponents<Graphic>()) {
            if (!graphic->isActiveAndEnabled()) continue;
            mesh.Clear();
            graphic->PopulateMesh(mesh);
            if (mesh.quads.empty()) continue;
            const Matrix4x4 m = t->localToWorldMatrix();
            for (UiMesh::Quad& q : mesh.quads) {
                bool visible = true;
                for (UiVertex& v : q.v) {
                    Vector3 screen;
                    // One corner that cannot be projected drops the whole quad; there is no
                    // clipping against the camera plane.
                    if (!canvas.WorldToScreen(m.MultiplyPoint3x4(Vector3(v.position.x, v.position.y, 0)), screen)) {
                        visible = false;
                        break;
                    }
                    v.position = Vector2(screen.x, screen.y);
                    // Vertex alpha 200 under a branch alpha of 0.4 becomes 80. A quad whose four
                    // corners all round to 0 is left out of the batch.
                    v.color.a = static_cast<uint8_t>(std::lround(v.color.a * alpha));
                }
                if (visible && (q.v[0].color.a | q.v[1].color.a | q.v[2].color.a | q.v[3].color.a) != 0)
                    batch.AddQuad(q.v[0], q.v[1], q.v[2], q.v[3], q.texture);
            }
        }
    }
    for (Transform* child : t->children()) DrawNode(child, alpha, batch, canvas, mesh);
}
}  // namespace

void Canvas::Awake() {
    EnsureRectTransform(gameObject());
    // The first canvas brings the interface's frame services with it.
    Runtime::Get().GetOrAddSystem<EventSystem>();
    Runtime::Get().GetOrAddSystem<UiRenderSystem>();
}

void Canvas::OnEnable() {
    // A fresh serial on every enable means that switching a canvas off and on moves it in front of
    // overlays with the same sortingOrder.
    enableSerial_ = ++Serial();
    Enabled().push_back(this);
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

float Canvas::scaleFactor() const {
    if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
    const float rw = referenceResolution_.x > 0 ? referenceResolution_.x : 1920.0f;
    const float rh = referenceResolution_.y > 0 ? referenceResolution_.y : 1080.0f;
    const float logW = std::log2(static_cast<float>(Screen::width()) / rw);
    const float logH = std::log2(static_cast<float>(Screen::height()) / rh);
    const float m = Mathf::Clamp01(match_);
    // Blending logarithms makes doubling one side and halving the other cancel out at match 0.5. A
    // 3840x1080 screen against 1920x1080 gives logW 1 and logH 0, so the factor is 2^0.5, about
    // 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

Vector2 Canvas::overlaySize() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

Camera* Canvas::worldCamera() const {
    if (Camera* c = worldCamera_.get()) return c;
    return Camera::main();
}

void Canvas::SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk goes on past the first canvas found, so the topmost one wins; with none above, the
    // canvas is its own root.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const { return EnsureRectTransform(gameObject()); }

bool Canvas::WorldToScreen(const Vector3& world, Vector3& screen) const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) {
        screen = world;
        return true;
    }
    Camera* cam = root->worldCamera();
    if (!cam) return false;
    screen = cam->WorldToScreenPoint(world);
    return screen.z > 0.0f;
}

bool Canvas::ScreenToLocal(const RectTransform* rect, const Vector2& screenPoint, Vector2& local) const {
    if (!rect) return false;
    // The matrix is read after this call, so the order matters if the rectangle has changes its
    // transform has not taken up yet.
    const_cast<RectTransform*>(rect)->SyncChain();
    const Matrix4x4 toWorld = rect->transform()->localToWorldMatrix();
    const Vector3 planePoint = toWorld.MultiplyPoint3x4(Vector3::zero());
    const Vector3 normal = toWorld.MultiplyVector(Vector3::forward()).normalized();
    Vector3 origin, dir;
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) {
        // Overlay world space is screen pixels, so the ray runs straight along z. Starting 1000
        // units before the rectangle's origin gives t = 1000 for an unrotated rectangle, well
        // clear of the t < 0 rejection.
        origin = Vector3(screenPoint.x, screenPoint.y, planePoint.z - 1000.0f);
        dir = Vector3::forward();
    } else {
        Camera* cam = root->worldCamera();
        if (!cam) return false;
        const Ray ray = cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
        origin = ray.origin();
        dir = ray.direction();
    }
    const float denom = Vector3::Dot(normal, dir);
    // A ray nearly parallel to the plane has no usable intersection, and dividing by this value
    // would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    const float t = Vector3::Dot(planePoint - origin, normal) / denom;
    // The plane lies behind the start of the ray. On this and the other failures local keeps its
    // old value.
    if (t < 0) return false;
    const Vector3 hit = origin + dir * t;
    const Vector3 l = toWorld.inverse().MultiplyPoint3x4(hit);
    local = Vector2(l.x, l.y);
    return true;
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    Transform* t = transform();
    if (renderMode_ == RenderMode::WorldSpace) {
        if (faceCamera_) {
            if (Camera* cam = worldCamera()) {
                const Quaternion q = cam->transform()->rotation();
                // Transform values here and below are written only when they differ, so a canvas
                // that is already in place is not touched again.
                if (t->rotation() != q) t->SetRotation(q);
            }
        }
        return;
    }
    RectTransform* rt = rectTransform();
    const float s = scaleFactor();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Vector2 size = overlaySize();
    // With both anchors at the same point, sizeDelta is the size itself rather than an offset from
    // a parent's size.
    if (rt->anchorMin() != rt->anchorMax()) rt->SetAnchors(Vector2::zero(), Vector2::zero());
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    // Position is in pixels while size is in canvas units. On a 1920x1080 screen a pivot of (0.5,
    // 0.5) goes to (960, 540), which puts the rectangle's lower left corner at (0, 0) once scaled.
    const Vector3 pos(rt->pivot().x * screen.x, rt->pivot().y * screen.y, 0.0f);
    if ((t->position() - pos).sqrMagnitude() > 1e-8f) t->SetPosition(pos);
    const Vector3 scale(s, s, s);
    if ((t->localScale() - scale).sqrMagnitude() > 1e-12f) t->SetLocalScale(scale);
    if (t->rotation() != Quaternion::identity()) t->SetRotation(Quaternion::identity());
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas()) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
}

void Canvas::Draw(UiBatch& batch) {
    if (!isRootCanvas() || !isActiveAndEnabled()) return;
    UiMesh mesh;
    DrawNode(transform(), 1.0f, batch, *this, mesh);
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> world, overlay;
    for (Canvas* c : Enabled()) {
        // A nested canvas is drawn by its root, so listing it as well would draw its branch twice.
        if (!c->isRootCanvas()) continue;
        (c->renderMode_ == RenderMode::WorldSpace ? world : overlay).push_back(c);
    }
    auto distance = [](Canvas* c) {
        Camera* cam = c->worldCamera();
        // Without a camera the distance counts as 0, which sorts the canvas as the nearest among
        // equal orders.
        if (!cam) return 0.0f;
        return (c->transform()->position() - cam->transform()->position()).sqrMagnitude();
    };
    std::stable_sort(world.begin(), world.end(), [&](Canvas* a, Canvas* b) {
        // sortingOrder outranks distance: a far canvas with order 1 is drawn after, and so over, a
        // near one with order 0.
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return distance(a) > distance(b);
    });
    std::stable_sort(overlay.begin(), overlay.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->enableSerial_ < b->enableSerial_;
    });
    // Overlays are appended after the sort, so even a low sortingOrder leaves them over every
    // world-space canvas.
    world.insert(world.end(), overlay.begin(), overlay.end());
    return world;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : DrawOrder()) c->UpdateLayout();
}

}  // namespace engine
