// Draws a furnished scene in a real (offscreen) window and checks the picture for what must be there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiBatch.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Window.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/support/OffscreenWindow.h"

using namespace engine;

namespace {

class WindowRenderTest : public testsupport::OffscreenWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenWindow(960, 540));
        ASSERT_NO_FATAL_FAILURE(PlugRenderer());
    }

    ImageData Frame() {
        Runtime::Get().Tick(0.0f);
        ImageData img;
        EXPECT_TRUE(gl_->ReadFrame(img));
        return img;
    }

    static Color32 At(const ImageData& img, float x, float y) {
        const int ix = std::clamp(static_cast<int>(x), 0, img.width - 1);
        const int iy = std::clamp(static_cast<int>(y), 0, img.height - 1);
        return img.pixels[static_cast<size_t>(iy) * img.width + ix];
    }
    // Mean colour of a small square around (x, y).
    static Color Mean(const ImageData& img, float x, float y, int r = 3) {
        Color sum(0, 0, 0, 0);
        int n = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                sum = sum + Color(At(img, x + dx, y + dy));
                ++n;
            }
        return sum / static_cast<float>(n);
    }
    static float Diff(const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }

};

TEST_F(WindowRenderTest, LitSceneShowsCrateGlassTintAndParticleBurst) {
    aqtest::RenderTestScene scene = aqtest::BuildRenderTestScene();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(Screen::height(), 540);

    const ImageData shot = Frame();
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 540);
    const std::string path = (std::filesystem::current_path() / "render_window_scene.png").string();
    ASSERT_TRUE(Screenshot::Capture(path));
    auto reread = ImageCodec::DecodeFile(path);
    ASSERT_TRUE(reread.has_value());
    // The PNG is the frame, right way up: its bottom-left pixel is the frame's bottom-left pixel.
    EXPECT_EQ(reread->pixels.front(), shot.pixels.front());
    EXPECT_EQ(reread->pixels.back(), shot.pixels.back());

    // The crate: lit, its colour dominated by red where its centre projects.
    const Vector3 crate = cam->WorldToScreenPoint(scene.crate->GetComponent<MeshRenderer>()->bounds().center);
    ASSERT_GT(crate.z, 0);
    const Color c = Mean(shot, crate.x, crate.y);
    EXPECT_GT(c.r, c.g + 0.15f) << "crate pixel " << c.r << " " << c.g << " " << c.b;
    EXPECT_GT(c.r, c.b + 0.15f);
    EXPECT_GT(c.r, 0.3f);

    // The spare pane: what is behind it looks different with the glass than without it.
    const Vector3 pane = cam->WorldToScreenPoint(scene.sparePane->transform()->position());
    const Color withGlass = Mean(shot, pane.x, pane.y);
    // The particle burst: droplets thrown up from the water brighten the patch above it.
    const Vector3 burst = cam->WorldToScreenPoint(scene.splash->transform()->position());
    const Color withBurst = Mean(shot, burst.x, burst.y + 12, 14);

    scene.sparePane->SetActive(false);
    scene.splash->GetComponent<ParticleSystem>()->Clear();
    scene.crate->SetActive(false);
    const ImageData bare = Frame();
    const Color withoutGlass = Mean(bare, pane.x, pane.y);
    EXPECT_GT(Diff(withGlass, withoutGlass), 0.03f) << "glass leaves the background unchanged";
    // Faint cyan: the glass takes away more red than blue.
    EXPECT_LT(withGlass.r - withoutGlass.r, withGlass.b - withoutGlass.b);
    const Color withoutBurst = Mean(bare, burst.x, burst.y + 12, 14);
    EXPECT_GT(withBurst.grayscale(), withoutBurst.grayscale() + 0.01f);
    EXPECT_GT(Diff(Mean(bare, crate.x, crate.y), c), 0.2f) << "the crate pixel was not the crate";
}

TEST_F(WindowRenderTest, UiBatchDrawsOverTheSceneWithAlphaAndClip) {
    aqtest::BuildRenderTestScene();
    const ImageData before = Frame();
    UiBatch& ui = UiBatch::Current();
    ui.Clear();
    ui.AddQuad(Rect(100, 100, 200, 100), Color32(255, 255, 255, 255));
    ui.AddQuad(Rect(400, 100, 200, 100), Color32(0, 0, 255, 128));
    ui.PushClip(Rect(700, 100, 50, 50));
    ui.AddQuad(Rect(650, 50, 200, 200), Color32(0, 255, 0, 255));
    ui.PopClip();
    auto tex = Texture2D::Create(2, 1, false);
    tex->SetFilterMode(FilterMode::Point);
    tex->SetPixel32(0, 0, Color32(255, 0, 0, 255));
    tex->SetPixel32(1, 0, Color32(0, 0, 0, 0));
    tex->Apply();
    ui.AddQuad(Rect(100, 300, 200, 100), Color32(255, 255, 255, 255), tex);
    const ImageData after = Frame();

    EXPECT_EQ(At(after, 150, 150), Color32(255, 255, 255, 255));  // y counts up from the bottom
    const Color half = Color(At(after, 500, 150)), under = Color(At(before, 500, 150));
    EXPECT_NEAR(half.b, 0.5f * 1.0f + 0.5f * under.b, 0.03f);
    EXPECT_NEAR(half.r, 0.5f * under.r, 0.03f);
    EXPECT_EQ(At(after, 720, 120), Color32(0, 255, 0, 255));  // inside the clip
    EXPECT_EQ(At(after, 660, 60), At(before, 660, 60));       // outside it
    EXPECT_EQ(At(after, 150, 350), Color32(255, 0, 0, 255));  // the texture's opaque left half
    EXPECT_EQ(At(after, 250, 350), At(before, 250, 350));     // its transparent right half
    ui.Clear();
}

TEST_F(WindowRenderTest, RenderTextureCameraDrawsItsOwnPicture) {
    aqtest::RenderTestScene scene = aqtest::BuildRenderTestScene();
    GameObject* iconCam = GameObject::Create("Icon Camera");
    auto* cam = iconCam->AddComponent<Camera>();
    auto rt = RenderTexture::Create(64, 64);
    cam->SetTargetTexture(rt);
    cam->SetBackgroundColor(Color(0, 1, 0, 1));
    // Icons show the item alone: it sits on its own layer and the icon camera sees only that layer.
    constexpr int kIcons = 11;
    scene.crate->SetLayer(kIcons);
    cam->SetCullingMask(LayerMask::Bit(kIcons));
    iconCam->transform()->SetPosition(scene.crate->transform()->position() + Vector3(0, 0, -0.6f));
    iconCam->transform()->LookAt(scene.crate->transform()->position());
    Frame();
    auto icon = Texture2D::Create(1, 1);
    ASSERT_TRUE(rt->ReadPixels(*icon));
    ASSERT_EQ(icon->width(), 64);
    const Color centre = icon->GetPixel(32, 32), corner = icon->GetPixel(1, 1);
    EXPECT_GT(centre.r, centre.g + 0.2f) << "the crate fills the middle";
    EXPECT_GT(corner.g, 0.9f) << "the icon background in the corner";
    EXPECT_LT(corner.r, 0.1f);
}

TEST_F(WindowRenderTest, OutlineRimSurroundsTheOutlinedObject) {
    aqtest::RenderTestScene scene = aqtest::BuildRenderTestScene();
    Camera* cam = Camera::main();
    const Bounds b = scene.crate->GetComponent<MeshRenderer>()->bounds();
    // Just right of the crate's right edge on screen.
    Vector3 edge = cam->WorldToScreenPoint(b.center);
    float maxX = edge.x;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                             (i & 4) ? b.max().z : b.min().z);
        maxX = std::max(maxX, cam->WorldToScreenPoint(corner).x);
    }
    const ImageData plain = Frame();
    auto* outline = scene.crate->AddComponent<Outline>();
    outline->SetColor(Color(0, 1, 1, 1));
    outline->SetWidth(6);
    const ImageData outlined = Frame();
    // Scan the row through the centre for the rim colour somewhere past the crate's face.
    bool found = false;
    for (int x = static_cast<int>(edge.x); x < static_cast<int>(maxX) + 12 && !found; ++x) {
        const Color32 p = At(outlined, static_cast<float>(x), edge.y);
        found = p.g > 200 && p.b > 200 && p.r < 60;
    }
    EXPECT_TRUE(found) << "no outline rim right of the crate";
    EXPECT_EQ(At(plain, edge.x, edge.y), At(outlined, edge.x, edge.y)) << "the outline covered the object";
}

// The glow: off by default; on, the dark background just beside a white square brightens, the far
// corner stays dark, and the interface drawn afterwards is untouched by it.
TEST_F(WindowRenderTest, GlowBrightensAroundBrightPartsOnlyAndSparesTheInterface) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetBackgroundColor(Color(0, 0, 0, 1));
    camObject->transform()->SetPosition(Vector3(0, 0, -2));
    GameObject* square = GameObject::Create("Square");
    square->AddComponent<MeshFilter>(MeshGen::Quad(0.5f, 0.5f));
    auto white = Material::Create("Unlit", "White");
    white->SetColor(Color::white());
    square->AddComponent<MeshRenderer>(white);
    const Vector3 centre = cam->WorldToScreenPoint(Vector3::zero());
    const Vector3 rightEdge = cam->WorldToScreenPoint(Vector3(0.25f, 0, 0));
    const float besideX = rightEdge.x + 6.0f;
    UiBatch& ui = UiBatch::Current();
    auto drawUi = [&] {
        ui.Clear();
        ui.AddQuad(Rect(20, 20, 40, 40), Color32(0, 0, 80, 255));
    };

    drawUi();
    const ImageData plain = Frame();
    EXPECT_LT(Mean(plain, besideX, centre.y, 1).r, 0.02f) << "no glow unless asked";

    RenderSettings::SetBloomIntensity(1.0f);
    RenderSettings::SetBloomThreshold(0.5f);
    drawUi();
    const ImageData glowing = Frame();
    EXPECT_GT(Mean(glowing, besideX, centre.y, 1).r, 0.05f) << "the glow spills past the bright square";
    EXPECT_LT(Mean(glowing, 5, static_cast<float>(glowing.height - 5), 1).r, 0.02f) << "far from it, none";
    EXPECT_EQ(At(glowing, 40, 40), At(plain, 40, 40)) << "the interface is drawn over the glow, unchanged";
    EXPECT_EQ(At(glowing, centre.x, centre.y), At(plain, centre.x, centre.y)) << "white stays white";
}

// A box floating over a lit floor, the light slanting down: the floor where the box's shadow falls
// darkens only once the scene asks for shadows over an area holding it, and not for a box that
// casts none; the floor away from the shadow stays as it was.
TEST_F(WindowRenderTest, ShadowMapDarkensTheFloorWhereTheBoxBlocksTheLightOnly) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, 90, 0));
    sun->AddComponent<Light>()->SetIntensity(1.2f);
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    camObject->transform()->SetPosition(Vector3(0, 2.2f, -2.2f));
    camObject->transform()->SetRotation(Quaternion::LookRotation(Vector3(0, 0.3f, 0.4f) - Vector3(0, 2.2f, -2.2f)));
    auto grey = Material::Create("Lit", "Grey");
    grey->SetColor(Color(0.8f, 0.8f, 0.8f, 1));
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshFilter>(MeshGen::Plane(4, 4));
    floor->AddComponent<MeshRenderer>(grey);
    GameObject* box = GameObject::Create("Box");
    const Vector3 boxCentre(0, 0.4f, 0);
    box->transform()->SetPosition(boxCentre);
    box->AddComponent<MeshFilter>(MeshGen::Box(Vector3(0.3f, 0.1f, 0.3f)));
    auto* boxRenderer = box->AddComponent<MeshRenderer>(grey);

    const Vector3 d = sun->GetComponent<Light>()->direction().normalized();
    const Vector3 shadowSpot = boxCentre + d * (boxCentre.y / -d.y);
    const Vector3 under = cam->WorldToScreenPoint(shadowSpot);
    const Vector3 away = cam->WorldToScreenPoint(Vector3(-0.8f, 0, 0.4f));
    ASSERT_GT(under.z, 0);
    // The spot is in view and not hidden behind the box itself.
    const Vector3 boxOnScreen = cam->WorldToScreenPoint(boxCentre);
    ASSERT_GT(std::hypot(boxOnScreen.x - under.x, boxOnScreen.y - under.y), 60.0f);

    const ImageData noShadows = Frame();
    RenderSettings::SetShadowStrength(0.8f);
    RenderSettings::SetShadowArea(Bounds(Vector3(0, 0.3f, 0.3f), Vector3(2.0f, 0.8f, 2.0f)));
    const ImageData shadows = Frame();
    EXPECT_LT(Mean(shadows, under.x, under.y).grayscale(), Mean(noShadows, under.x, under.y).grayscale() - 0.12f)
        << "no shadow where the box blocks the light";
    EXPECT_LT(Diff(Mean(shadows, away.x, away.y), Mean(noShadows, away.x, away.y)), 0.02f) << "shadow away from the box";

    boxRenderer->SetCastShadows(false);
    const ImageData noCaster = Frame();
    EXPECT_LT(Diff(Mean(noCaster, under.x, under.y), Mean(noShadows, under.x, under.y)), 0.02f)
        << "a box that casts no shadow left one";

    boxRenderer->SetCastShadows(true);
    RenderSettings::SetShadowArea(Bounds(Vector3(5, 0.3f, 5), Vector3(1, 1, 1)));
    const ImageData outside = Frame();
    EXPECT_LT(Diff(Mean(outside, under.x, under.y), Mean(noShadows, under.x, under.y)), 0.02f)
        << "shadow outside the shadow area";
}

}  // namespace
