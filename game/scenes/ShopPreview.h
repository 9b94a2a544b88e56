#pragma once
// The item panel's live preview: an anchor far below the room where the panel puts the chosen
// item's model, turning slowly, and a camera that draws only the preview layer into a texture shown
// in the panel. The camera keeps the whole model in view whatever its size. Without a renderer that
// draws pixels the panel shows the item's icon instead.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Item;
class ItemPanel;

class ShopPreview : public engine::Component {
public:
    static constexpr float TurnDegreesPerSecond = 24.0f;
    static constexpr int TextureSize = 512;

    engine::Ref<game::ItemPanel> panel;
    engine::Ref<engine::Camera> previewCamera;
    engine::Ref<engine::Image> liveImage;

    void LateUpdate() override;

    static void Build(ItemPanel* panel, engine::Image* liveImage, const engine::Vector3& at);
    // The bounds of every mesh of a model; false when it has none.
    static bool ModelBounds(const engine::GameObject& model, engine::Bounds& out, bool includeInactive = false);
    // Puts the camera on the line from the bounds' centre along `from` (a direction), far enough for
    // the whole box to fill its view (times `margin`), clip planes around the box.
    static void FrameBounds(engine::Camera& camera, const engine::Bounds& bounds, const engine::Vector3& from, float margin);
};

// An image showing a catalogue item's icon, taken again whenever it is shown (the icons are baked
// after the screens are built).
class ShopPicture : public engine::Component {
public:
    const Item* item = nullptr;
    void OnEnable() override;
};

}  // namespace game
