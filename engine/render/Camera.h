#pragma once
// A camera component. It looks along its transform's forward (+z) with y up; view space is the
// camera's own local space (see Matrix4x4.h). Screen points are pixels with the origin at the
// bottom-left of the screen (or of the target texture) and z the distance in world units in front of
// the camera; viewport points are the same scaled to 0..1 over the camera's rect.
// All conversions work with the null renderer too, using Screen's (virtual) size.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    // The first enabled camera (in enable order) whose object has the tag "MainCamera"; else nullptr.
    static Camera* main();
    // Every enabled camera on an active object, in enable order.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float deg) { fieldOfView_ = Mathf::Clamp(deg, 0.01f, 179.0f); }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float v) { near_ = v > 1e-4f ? v : 1e-4f; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float v) { far_ = v; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    float orthographicSize() const { return orthoSize_; }  // half the view height in world units
    void SetOrthographicSize(float s) { orthoSize_ = s; }

    // Normalised viewport rectangle (0..1) on the screen or target texture.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& r) { rect_ = r; }
    // The same in pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    // Lower depth draws first; later cameras draw over earlier ones.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }

    // Renders into a texture instead of the screen (item icons).
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // A ray from the near plane through the screen point (z ignored).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    // Pixels, and z = distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The world point at screen position (x, y), z units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Size of what the camera draws into: the target texture or the screen.
    float targetWidth() const;
    float targetHeight() const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthoSize_ = 5.0f;
    Rect rect_{0, 0, 1, 1};
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    Color background_{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = 0.0f;
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
