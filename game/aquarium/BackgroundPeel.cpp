#include "game/aquarium/BackgroundPeel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/BackgroundSlice.h"

namespace game {

using engine::Vector3;

BackgroundPeel* BackgroundPeel::Spawn(engine::GameObject* picture) {
    auto* renderer = picture ? picture->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->sharedMaterial()) return nullptr;
    engine::BuildScope build;
    engine::Transform* from = picture->transform();
    // The root gets no scale of its own, so the picture's world scale is used directly as the
    // strips' width and height.
    const Vector3 size = from->lossyScale();
    auto* root = engine::GameObject::Create("Background peel");
    root->transform()->SetPositionAndRotation(from->position(), from->rotation());
    auto* peel = root->AddComponent<BackgroundPeel>();
    peel->height_ = size.y;
    const engine::MaterialPtr source = renderer->sharedMaterial();
    auto mesh = engine::MeshGen::Quad(1.0f, 1.0f);
    // For a height of 0.8 a strip is 0.1 high, which puts the hinge of strip 0 at 0.3 and that of
    // strip 7 at -0.4, measured from the picture's centre.
    const float strip = size.y / Strips;
    for (int i = 0; i < Strips; ++i) {
        // Strip 0 is the top one; each turns about its own bottom edge.
        const float bottom = size.y * 0.5f - strip * static_cast<float>(i + 1);
        auto* hinge = engine::GameObject::Create("Strip", root->transform());
        hinge->transform()->SetLocalPosition(Vector3(0, bottom, 0));
        auto* quad = engine::GameObject::Create("Picture", hinge->transform());
        // Raised by half a strip so that the hinge lies at the bottom edge. The 1.02 below makes
        // neighbours overlap slightly, which covers the seams.
        quad->transform()->SetLocalPosition(Vector3(0, strip * 0.5f, 0));
        quad->transform()->SetLocalScale(Vector3(size.x, strip * 1.02f, 1));
        quad->AddComponent<engine::MeshFilter>(mesh);
        // Each strip needs its own material, because Update fades them separately.
        auto material = engine::Material::Create("Unlit/Transparent", "BackgroundPeelStrip");
        material->SetMainTexture(source->mainTexture());
        material->SetColor(source->color());
        const engine::Vector2 st = source->mainTextureScale(), off = source->mainTextureOffset();
        // Texture v grows upwards while strips count downwards: strip 0 starts at 7/8 and strip 7
        // at 0, before the source's own tiling and offset are applied.
        const float v0 = static_cast<float>(Strips - 1 - i) / Strips;
        material->SetMainTextureScale(engine::Vector2(st.x, st.y / Strips));
        material->SetMainTextureOffset(engine::Vector2(off.x, off.y + st.y * v0));
        quad->AddComponent<engine::MeshRenderer>(material);
        peel->strips_.push_back({hinge->transform(), material});
    }
    peel->progress_.assign(Strips, 0.0f);
    auto* cut = engine::GameObject::Create("Slice", root->transform());
    cut->transform()->SetLocalPosition(Vector3(0, size.y * 0.5f, 0));
    peel->slice_ = cut->AddComponent<BackgroundSlice>();
    return peel;
}

void BackgroundPeel::Update() {
    time_ += engine::Time::deltaTime();
    BackgroundSlice* slice = slice_.get();
    if (!slice) return;
    // The factor below runs from 0.5 to -0.52 of the height. The last hinge, at -0.5, is passed
    // after about 0.49 seconds, so its curl ends near 0.84 seconds.
    const float sweep = std::clamp(time_ / Duration, 0.0f, 1.0f);
    // A little past the bottom edge at the end, so the last strip is cut loose too.
    slice->transform()->SetLocalPosition(Vector3(0, height_ * (0.5f - 1.02f * sweep), 0));
    // The normal points up, so a positive distance means the hinge lies above the plane. The tiny
    // starting value only marks the strip as cut; from then on it advances by time alone.
    const engine::Plane plane = slice->GetSlicePlane();
    bool anyLeft = false;
    for (size_t i = 0; i < strips_.size(); ++i) {
        engine::Transform* hinge = strips_[i].hinge.get();
        if (!hinge) continue;
        // A strip whose bottom edge the plane has passed is cut loose.
        if (progress_[i] == 0.0f && plane.GetDistanceToPoint(hinge->position()) > 0.0f) progress_[i] = 1e-4f;
        if (progress_[i] > 0.0f) progress_[i] = std::min(1.0f, progress_[i] + engine::Time::deltaTime() / CurlTime);
        const float p = progress_[i];
        // Curls out of the wall, away from the glass (+z), turning about its bottom edge.
        hinge->SetLocalRotation(engine::Quaternion::Euler(110.0f * p, 0, 0));
        hinge->SetLocalPosition(Vector3(0, hinge->localPosition().y, 0.01f * p));
        engine::Color c = strips_[i].material->color();
        c.a = 1.0f - p;
        strips_[i].material->SetColor(c);
        // A strip still waiting at 0 counts as left, so the effect can't end before the sweep
        // reaches it.
        if (p < 1.0f) anyLeft = true;
    }
    if (!anyLeft) engine::Destroy(gameObject());
}

}  // namespace game
