/*
 * Keeps the list of enabled virtual cameras and computes each one's state. UpdateCameraState
 * builds a fresh state through the four stages, with RunExtensions after each, and stores it in
 * state_ only at the end, so state() gives the previous result while the stages run.
 */
#include "engine/vcam/VirtualCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/vcam/VirtualCameraExtension.h"

namespace engine {

namespace {
std::vector<VirtualCamera*>& Enabled() {
    static std::vector<VirtualCamera*> list;
    return list;
}
uint64_t& Serial() {
    static uint64_t serial = 0;
    return serial;
}
StaticReset resetCameras([] {
    Enabled().clear();
    Serial() = 0;
});
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::All() { return Enabled(); }

void VirtualCamera::OnEnable() {
    // Incremented first, so serials start at 1 and 0 means not yet enabled.
    serial_ = ++Serial();
    Enabled().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(Enabled(), this); }

Transform* VirtualCamera::lookAt() const { return lookAt_.get(); }
void VirtualCamera::SetLookAt(Transform* target) { lookAt_ = target; }
Transform* VirtualCamera::follow() const { return follow_.get(); }
void VirtualCamera::SetFollow(Transform* target) { follow_ = target; }

void VirtualCamera::RunExtensions(Stage stage, CameraState& state, float dt) {
    // Held as Refs and checked again before each call, because a callback may destroy or disable a
    // later extension.
    std::vector<Ref<Component>> exts;
    for (auto* e : gameObject()->GetComponents<VirtualCameraExtension>()) exts.emplace_back(e);
    for (auto& r : exts) {
        auto* e = dynamic_cast<VirtualCameraExtension*>(r.get());
        if (e && e->isActiveAndEnabled()) e->PostPipelineStageCallback(this, stage, state, dt);
    }
}

void VirtualCamera::UpdateCameraState(float dt) {
    CameraState s;
    s.fieldOfView = fieldOfView_;
    Transform* t = transform();

    // Body: where the camera stands.
    if (Transform* f = follow_.get()) s.position = f->position() + followOffset_;
    else s.position = t->position();
    RunExtensions(Stage::Body, s, dt);

    // Aim: which way it looks.
    s.rotation = t->rotation();
    if (Transform* target = lookAt_.get()) {
        s.hasLookAt = true;
        s.referenceLookAt = target->position();
        const Vector3 dir = s.referenceLookAt - s.position;
        // A target within about 0.00001 units gives no usable direction, so the camera's own
        // rotation stays.
        if (dir.sqrMagnitude() > 1e-10f) s.rotation = Quaternion::LookRotation(dir, Vector3::up());
    }
    RunExtensions(Stage::Aim, s, dt);

    if (t->position() != s.position || t->rotation() != s.rotation) t->SetPositionAndRotation(s.position, s.rotation);

    // Runs after the write-back, so shake stays out of the Transform and does not build up from
    // frame to frame.
    RunExtensions(Stage::Noise, s, dt);
    RunExtensions(Stage::Finalize, s, dt);
    state_ = s;
}

}  // namespace engine
