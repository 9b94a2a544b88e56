/*
 * Switches the item panel between a live picture and the item's icon on each late update, and
 * while live turns the anchor and fits the camera to the model. Build creates the anchor and the
 * camera and links them with the panel and the image, both switched off at first. LateUpdate then
 * reads the panel's current model, measures it with ModelBounds and aims the camera with
 * FrameBounds.
 */
#include "game/scenes/ShopPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/data/Item.h"
#include "game/interaction/ItemIcons.h"
#include "game/interaction/ItemPanel.h"

namespace game {

using engine::Vector3;

// `item` has to be set before this runs. ShopScreen::Build ensures that by holding OnEnable until
// its fields are filled.
void ShopPicture::OnEnable() {
    if (auto* image = gameObject()->GetComponent<engine::Image>(); image && item) image->SetSprite(ItemIcons::SpriteFor(*item));
}

void ShopPreview::LateUpdate() {
    ItemPanel* p = panel.get();
    engine::GameObject* model = p ? p->PreviewModel() : nullptr;
    engine::Renderer* renderer = engine::Renderer::Current();
    const bool live = model && model->activeInHierarchy() && renderer && renderer->drawsPixels();
    // The image, icon and camera are switched before the early return, so the icon comes back and
    // the camera stops as soon as the model is gone.
    if (engine::Image* image = liveImage.get()) image->gameObject()->SetActive(live);
    if (p && p->itemPreview) p->itemPreview->gameObject()->SetActive(!live);
    if (engine::Camera* cam = previewCamera.get()) cam->SetEnabled(live);
    if (!live) return;

    transform()->Rotate(Vector3::up(), TurnDegreesPerSecond * engine::Time::deltaTime(), engine::Space::World);

    engine::Bounds bounds;
    // Measured again each frame because the model's world box changes as it turns. The direction
    // looks down from about 23 degrees above the horizontal.
    if (engine::Camera* cam = previewCamera.get(); cam && ModelBounds(*model, bounds)) {
        FrameBounds(*cam, bounds, Vector3(0, 0.42f, -1), 1.25f);
    }
}

// The first box replaces `out` instead of growing it. Otherwise the caller's default box would be
// included and could stretch the result towards the origin. `out` is untouched when the result is
// false.
bool ShopPreview::ModelBounds(const engine::GameObject& model, engine::Bounds& out, bool includeInactive) {
    bool any = false;
    for (auto* r : model.GetComponentsInChildren<engine::MeshRenderer>(includeInactive)) {
        if (!any) out = r->bounds();
        else out.Encapsulate(r->bounds());
        any = true;
    }
    return any;
}

void ShopPreview::FrameBounds(engine::Camera& cam, const engine::Bounds& bounds, const Vector3& from, float margin) {
    // Uses half the box's diagonal, which doesn't depend on the viewing side. A radius of 0.1 with
    // a 30 degree view and margin 1.25 gives a distance of about 0.47 and clip planes near 0.27
    // and 0.67. The 0.005 floor keeps a flat or empty box from putting the camera on its centre.
    const float radius = std::max(bounds.extents.magnitude(), 0.005f);
    const float distance = radius / std::tan(cam.fieldOfView() * 0.5f * engine::Mathf::Deg2Rad) * margin;
    const Vector3 dir = from.normalized();
    cam.transform()->SetPositionAndRotation(bounds.center + dir * distance, engine::Quaternion::LookRotation(-dir));
    cam.SetNearClipPlane(std::max(0.001f, distance - radius * 2.0f));
    cam.SetFarClipPlane(distance + radius * 2.0f);
}

void ShopPreview::Build(ItemPanel* panel, engine::Image* liveImage, const Vector3& at) {
    engine::GameObject* anchor = engine::GameObject::Create("InventoryItemPoint");
    anchor->transform()->SetPosition(at);
    auto* preview = anchor->AddComponent<ShopPreview>();
    panel->inventoryItemPoint = anchor->transform();

    engine::GameObject* camObject = engine::GameObject::Create("PreviewCamera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->SetCullingMask(engine::LayerMask::Bit(ItemPanel::PreviewLayer));
    cam->SetFieldOfView(30.0f);
    cam->SetBackgroundColor({0.05f, 0.10f, 0.14f, 1});
    auto texture = engine::RenderTexture::Create(ShopPreview::TextureSize, ShopPreview::TextureSize);
    cam->SetTargetTexture(texture);
    cam->SetEnabled(false);
    liveImage->SetSprite(engine::Sprite::Create(texture));
    liveImage->gameObject()->SetActive(false);

    preview->panel = panel;
    preview->previewCamera = cam;
    preview->liveImage = liveImage;
}

}  // namespace game
