// What images produce (sliced, filled, aspect-kept) and world-space canvases in the room.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRenderSystem.h"

using namespace engine;

namespace {

// Checks the geometry of UI images at two stages. The fixture's tests build one image on an
// overlay canvas and read its quads straight from PopulateMesh, in local units around the pivot,
// with no frame run. The WorldCanvas tests put a canvas in front of a camera and follow it through
// the widget dump, the raycast and the draw batch, which have to agree on where it appears. Screen
// size, batch and event system are reached through static calls, so a test sets the screen size
// before it builds anything.
class GraphicFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);  // canvas units are pixels
        canvas = UiFactory::CreateCanvas();
    }
    // The image's anchors coincide, so sizeDelta is its full size. With the pivot in the middle a
    // width of 1200 spans x from -600 to 600, which the expected positions below rely on.
    Image* MakeImage(Vector2 size) {
        Image* img = UiFactory::CreateImage("Img", canvas->transform());
        img->rectTransform()->SetSizeDelta(size);
        return img;
    }
    // Starts from an empty mesh on each call, so quads from an earlier setup of the same image
    // can't mix with the new ones.
    static UiMesh MeshOf(const Image* img) {
        UiMesh m;
        img->PopulateMesh(m);
        return m;
    }
    Canvas* canvas = nullptr;
};

}  // namespace

// Nine quads come out in rows from the bottom left, so index 0 is a corner and index 4 the centre.
// In a quad v[0] is the lower left vertex and v[2] the upper right one, and their difference is
// the quad's size.
TEST_F(GraphicFixture, SlicedKeepsTheCornersAndStretchesTheMiddle) {
    Image* img = MakeImage({400, 100});
    img->SetSprite(ProceduralSprites::RoundedRect(24));
    img->SetType(Image::Type::Sliced);
    UiMesh m = MeshOf(img);
    ASSERT_EQ(m.quads.size(), 9u);
    const float border = 25;  // radius plus the clear pixel
    // Bottom-left corner quad: border x border units, the sprite's corner in uv.
    const UiMesh::Quad& corner = m.quads[0];
    EXPECT_NEAR(corner.v[2].position.x - corner.v[0].position.x, border, 1e-4);
    EXPECT_NEAR(corner.v[2].position.y - corner.v[0].position.y, border, 1e-4);
    // The sprite is 52 pixels wide, so the corner ends at u = 25 / 52, about 0.48. Position and uv
    // are cut at the same border, which keeps the corner undistorted.
    EXPECT_NEAR(corner.v[2].uv.x, border / 52.0f, 1e-4);
    // The centre quad takes what is left.
    const UiMesh::Quad& centre = m.quads[4];
    // 400 - 50 leaves 350 units across, and 100 - 50 leaves 50 units up.
    EXPECT_NEAR(centre.v[2].position.x - centre.v[0].position.x, 400 - 2 * border, 1e-4);
    EXPECT_NEAR(centre.v[2].position.y - centre.v[0].position.y, 100 - 2 * border, 1e-4);
    // Smaller than both borders: corners shrink evenly instead of overlapping.
    img->rectTransform()->SetSizeDelta({30, 30});
    // Assigning a new mesh invalidates the corner and centre references taken above, so from here
    // on quads are looked up in m again.
    m = MeshOf(img);
    for (const auto& q : m.quads) {
        // Two borders of 25 need 50 units but only 30 are there. Unshrunk corners would reach past
        // the rectangle's edges at -15 and 15; the extra 0.001 allows for rounding.
        EXPECT_GE(q.v[0].position.x, -15.001f);
        EXPECT_LE(q.v[2].position.x, 15.001f);
    }
    // Twice the pixels per unit halves the corners.
    img->rectTransform()->SetSizeDelta({400, 100});
    img->SetPixelsPerUnitMultiplier(2);
    m = MeshOf(img);
    // A border of 25 sprite pixels at two pixels per unit becomes 12.5 units.
    EXPECT_NEAR(m.quads[0].v[2].position.x - m.quads[0].v[0].position.x, border / 2, 1e-4);
}

// Fill method and origin are left at their defaults at first, which fill horizontally from the
// left.
TEST_F(GraphicFixture, FilledShowsTheFractionFromItsOrigin) {
    Image* bar = MakeImage({1200, 40});
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.25f);
    UiMesh m = MeshOf(bar);
    ASSERT_EQ(m.quads.size(), 1u);
    EXPECT_NEAR(m.quads[0].v[0].position.x, -600, 1e-3);
    // A quarter of 1200 is 300, so the bar runs from -600 to -300. The uv is cut at 0.25 too: the
    // picture is cropped, not squeezed into the shorter bar.
    EXPECT_NEAR(m.quads[0].v[2].position.x, -300, 1e-3);
    EXPECT_NEAR(m.quads[0].v[2].uv.x, 0.25f, 1e-5);
    bar->SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Right));
    m = MeshOf(bar);
    // From the right the same quarter covers 300 to 600, and its uv starts at 1 - 0.25 = 0.75.
    EXPECT_NEAR(m.quads[0].v[0].position.x, 300, 1e-3);
    EXPECT_NEAR(m.quads[0].v[0].uv.x, 0.75f, 1e-5);
    bar->SetFillAmount(-1);
    // A negative amount ends up as nothing to draw, with no quad at all rather than one of zero or
    // negative width.
    EXPECT_TRUE(MeshOf(bar).quads.empty());
    bar->SetFillAmount(3);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(GraphicFixture, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    Image* icon = MakeImage({300, 100});
    icon->SetSprite(Sprite::Create(Texture2D::Create(64, 32)));
    icon->SetPreserveAspect(true);
    UiMesh m = MeshOf(icon);
    ASSERT_EQ(m.quads.size(), 1u);
    // The sprite is 2:1. Height is the tighter limit, 100 / 32 = 3.125 against 300 / 64 = 4.69, so
    // it is drawn at 64 x 3.125 = 200 by 100.
    EXPECT_NEAR(m.quads[0].v[2].position.x - m.quads[0].v[0].position.x, 200, 1e-3);
    EXPECT_NEAR(m.quads[0].v[2].position.y - m.quads[0].v[0].position.y, 100, 1e-3);
    EXPECT_NEAR(m.quads[0].v[0].position.x, -100, 1e-3);  // centred by the pivot
    icon->SetNativeSize();
    // Native size replaces the 300 x 100 rectangle with the sprite's own pixel size.
    EXPECT_EQ(icon->rectTransform()->sizeDelta(), Vector2(64, 32));
}

TEST(WorldCanvas, TheUiDumpListsItsElementsAfterTheOverlaysWhereTheCameraShowsThem) {
    Screen::SetSize(1280, 720);
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>();
    Canvas* hud = UiFactory::CreateCanvas("Hud");
    UiFactory::CreateImage("Plate", hud->transform())->rectTransform()->SetSizeDelta({100, 40});
    Canvas* bubble = UiFactory::CreateCanvas("Bubble");
    bubble->SetRenderMode(RenderMode::WorldSpace);
    bubble->rectTransform()->SetSizeDelta({200, 100});
    bubble->transform()->SetPosition({0, 0, 5});
    // 200 x 100 canvas units at a scale of 0.01 make 2 x 1 world units. Without the scale the
    // canvas would be 200 units wide, far larger than the view at this distance.
    bubble->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    Image* face = UiFactory::CreateImage("Face", bubble->transform());
    face->rectTransform()->Stretch();

    std::vector<UiWidgetInfo> widgets = UiDump::Collect();
    const UiWidgetInfo* plate = UiDump::FindByPath(widgets, "Hud/Plate");
    const UiWidgetInfo* shown = UiDump::FindByPath(widgets, "Bubble/Face");
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(shown, nullptr);
    // Both pointers point into the widgets vector, so subtracting its start gives their list
    // positions.
    EXPECT_LT(plate - widgets.data(), shown - widgets.data()) << "overlays first";
    // 2 x 1 units at 5 units, centred: window pixels, origin top-left.
    const float unit = 360.0f / (5.0f * std::tan(30.0f * Mathf::Deg2Rad));
    // unit is about 124.7 pixels, half the width of the canvas, so the left edge lies near 515.3
    // and the top edge near 297.7.
    EXPECT_NEAR(shown->rect.x, 640 - unit, 0.05f);
    EXPECT_NEAR(shown->rect.y, 360 - 0.5f * unit, 0.05f);
    EXPECT_NEAR(shown->rect.width, 2 * unit, 0.1f);
    EXPECT_NEAR(shown->rect.height, unit, 0.1f);

    // Behind the camera it is not on the window at all.
    bubble->transform()->SetPosition({0, 0, -5});
    // Collecting again replaces the vector that plate and shown point into, so both widgets are
    // searched for anew.
    widgets = UiDump::Collect();
    EXPECT_EQ(UiDump::FindByPath(widgets, "Bubble/Face"), nullptr);
    EXPECT_NE(UiDump::FindByPath(widgets, "Hud/Plate"), nullptr);
}

TEST(WorldCanvas, ProjectsThroughTheCameraAndIsHitOnlyFromTheFront) {
    Screen::SetSize(1280, 720);
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>();  // 60 degrees vertical, the default
    Canvas* bubble = UiFactory::CreateCanvas("Bubble");
    bubble->SetRenderMode(RenderMode::WorldSpace);
    RectTransform* root = bubble->rectTransform();
    root->SetSizeDelta({200, 100});
    bubble->transform()->SetPosition({0, 0, 5});
    bubble->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 1 units
    Image* face = UiFactory::CreateImage("Face", bubble->transform(), Color(1, 1, 1, 1));
    face->rectTransform()->Stretch();
    EventSystem* events = EventSystem::current();

    // The screen centre looks straight along the camera's axis, so the distance to the canvas
    // equals its z of 5.
    auto hits = events->RaycastAll({640, 360});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.get(), face->gameObject());
    EXPECT_NEAR(hits[0].distance, 5, 1e-3);
    EXPECT_NEAR(hits[0].worldPosition.z, 5, 1e-3);

    // Drawn where the camera sees it: one unit at 5 units is 360 / (5 tan 30deg) pixels.
    UiRenderSystem::BuildBatch();
    const float unit = 360.0f / (5.0f * std::tan(30.0f * Mathf::Deg2Rad));
    const auto& v = UiBatch::Current().vertices();
    // One image gives one quad of four vertices; the canvas itself adds none.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].position.x, 640 - unit, 0.05f);
    EXPECT_NEAR(v[2].position.y, 360 + 0.5f * unit, 0.05f);

    // Seen from behind it is not hit; turned to face the camera it is again.
    bubble->transform()->SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(events->RaycastAll({640, 360}).empty());
    // Facing the camera overrides the 180 degree turn set just above, which stays in place.
    bubble->SetFaceCamera(true);
    EXPECT_EQ(events->RaycastAll({640, 360}).size(), 1u);
    // Behind the camera: neither hit nor drawn.
    bubble->transform()->SetPosition({0, 0, -5});
    EXPECT_TRUE(events->RaycastAll({640, 360}).empty());
    UiRenderSystem::BuildBatch();
    EXPECT_TRUE(UiBatch::Current().empty());
    // Without any camera there is nothing to see it with.
    bubble->transform()->SetPosition({0, 0, 5});
    Destroy(camObj);
    // A frame has to run after Destroy so that the camera is really gone when the ray is cast.
    HeadlessRunner().RunFrames(1);
    EXPECT_TRUE(events->RaycastAll({640, 360}).empty());
}
