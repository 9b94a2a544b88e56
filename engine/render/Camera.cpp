/*
 * Converts points between world, viewport and screen space, and keeps the list of enabled cameras
 * that main() searches. Screen conversions go through viewport space: pixelRect() maps pixels to
 * 0..1, and the field of view or orthographic size maps that to the camera's local space. The
 * sizes are read from the target texture or the screen on each call, so a resize needs no
 * notification.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// Holds plain pointers in enable order. OnEnable and OnDisable maintain it, so a camera must be
// disabled before it is destroyed.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cams;
    static StaticReset reset([] { cams.clear(); });
    return cams;
}
}  // namespace

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

void Camera::OnEnable() {
    auto& r = Registry();
    // The search keeps a camera from being listed twice if it is enabled again without a disable
    // between.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() { std::erase(Registry(), this); }

float Camera::targetWidth() const { return static_cast<float>(target_ ? target_->width() : Screen::width()); }
float Camera::targetHeight() const { return static_cast<float>(target_ ? target_->height() : Screen::height()); }

Rect Camera::pixelRect() const {
    const float w = targetWidth(), h = targetHeight();
    // Clamp the normalised rect to the target, as a viewport cannot leave it.
    const float x0 = Mathf::Clamp01(rect_.xMin()), y0 = Mathf::Clamp01(rect_.yMin());
    const float x1 = Mathf::Clamp01(rect_.xMax()), y1 = Mathf::Clamp01(rect_.yMax());
    // A rect from x -0.5 to 0.5 on an 800 pixel wide target covers pixels 0 to 400. The max keeps
    // the size from going negative when the edges are reversed.
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

// At least 1, even when the clamped rect is empty, unlike pixelRect() itself.
int Camera::pixelWidth() const { return std::max(1, Mathf::RoundToInt(pixelRect().width)); }
int Camera::pixelHeight() const { return std::max(1, Mathf::RoundToInt(pixelRect().height)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Scale is fixed at one, so scaling the camera's object does not stretch the view.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        const float hy = orthoSize_, hx = orthoSize_ * aspect();
        return Matrix4x4::Ortho(-hx, hx, -hy, hy, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
    const Rect r = pixelRect();
    // The floor on the size avoids dividing by zero for an empty rect.
    return {(p.x - r.x) / std::max(r.width, 1e-6f), (p.y - r.y) / std::max(r.height, 1e-6f), p.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    const Quaternion rot = transform()->rotation();
    const Vector3 pos = transform()->position();
    if (orthographic_) {
        // Orthographic rays are parallel: the point shifts the origin, not the direction. With
        // size 5 and aspect 2, viewport x = 1 starts 10 units to the right.
        const Vector3 local(nx * orthoSize_ * aspect(), ny * orthoSize_, near_);
        return Ray(pos + rot * local, rot * Vector3::forward());
    }
    const float t = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    // With local z at 1, scaling by near_ puts the origin exactly on the near plane, also for rays
    // away from the centre.
    const Vector3 dir(nx * t * aspect(), ny * t, 1.0f);
    return Ray(pos + rot * (dir * near_), rot * dir);
}

Ray Camera::ScreenPointToRay(const Vector3& p) const { return ViewportPointToRay(ScreenToViewportPoint(p)); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = worldToCameraMatrix().MultiplyPoint3x4(world);
    if (orthographic_) {
        return {local.x / (orthoSize_ * aspect()) * 0.5f + 0.5f, local.y / orthoSize_ * 0.5f + 0.5f, local.z};
    }
    const float t = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    // Dividing by |z| would fold points behind the camera onto the screen; keep the sign so callers
    // can tell them apart by z < 0, as the perspective divide does.
    const float z = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
    // With a 90 degree field of view and aspect 1, local (2, 0, 4) gives x = 2 / 4 * 0.5 + 0.5 =
    // 0.75. The z returned is the true distance, not the adjusted divisor.
    return {local.x / (z * t * aspect()) * 0.5f + 0.5f, local.y / (z * t) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vector3 local;
    if (orthographic_) {
        local = {nx * orthoSize_ * aspect(), ny * orthoSize_, v.z};
    } else {
        const float t = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
        // Undoes WorldToViewportPoint: the view widens with distance, so x and y scale with v.z.
        // At v.z = 0 every viewport point lands on the camera position.
        local = {nx * t * aspect() * v.z, ny * t * v.z, v.z};
    }
    return cameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

}  // namespace engine
