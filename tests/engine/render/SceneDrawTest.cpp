// What the render system hands the backend each frame, seen through the null renderer's records.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiBatch.h"
#include "engine/render/null/NullRenderer.h"

using namespace engine;

namespace {

// Runs the real render system on a renderer that records instead of drawing. Tests set up objects,
// tick one frame and compare the recorded items by object name, so names within a test should
// differ.
class SceneDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = std::make_unique<NullRenderer>(1280, 720);
        // The plain pointer is taken before the move, which leaves r empty. The system owns the
        // renderer from then on, so null_ is valid just as long as the system keeps it.
        null_ = r.get();
        system_ = Runtime::Get().AddSystem<RenderSystem>(std::move(r));
        cam_ = GameObject::Create("Main Camera");
        cam_->SetTag("MainCamera");
        cam_->AddComponent<Camera>();
        // The camera looks along +z from z = -10, so an object's depth is its z plus 10 and
        // anything below -10 is behind it.
        cam_->transform()->SetPosition({0, 0, -10});
    }

    GameObject* Box(const char* name, const Vector3& pos, MaterialPtr mat) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<MeshFilter>(MeshGen::Box());
        go->AddComponent<MeshRenderer>(std::move(mat));
        go->transform()->SetPosition(pos);
        return go;
    }
    // Ticks once and returns the view drawn last, which is the main camera's when it is the sole
    // one. At least one camera must draw, since back() on an empty list is undefined. Finish with
    // the result before calling this again, because the next tick records a new frame.
    const NullRenderer::ViewRecord& Frame() {
        Runtime::Get().Tick(1.0f / 60);
        return null_->lastFrame().views.back();
    }
    static std::vector<std::string> Names(const NullRenderer::ViewRecord& v) {
        std::vector<std::string> n;
        for (const auto& i : v.items) n.push_back(i.object);
        return n;
    }
    static bool Has(const NullRenderer::ViewRecord& v, const std::string& name) {
        auto n = Names(v);
        return std::find(n.begin(), n.end(), name) != n.end();
    }

    NullRenderer* null_ = nullptr;
    RenderSystem* system_ = nullptr;
    GameObject* cam_ = nullptr;
};

TEST_F(SceneDrawTest, OpaqueFirstThenTransparentBackToFront) {
    auto lit = Material::Create("Lit", "Stone");
    auto glass = Material::Create("Glass", "Glass");
    // Created out of drawing order, so creation order can't pass by luck. The depths are 8, 16 and
    // 12 for the glass and 18 and 10 for the stone: stone is expected near to far, 10 then 18, and
    // glass far to near, 16, 12, 8.
    Box("Near Glass", {0, 0, -2}, glass);
    Box("Far Glass", {0.5f, 0, 6}, glass);
    Box("Mid Glass", {-0.5f, 0, 2}, glass);
    Box("Far Stone", {0, 1, 8}, lit);
    Box("Near Stone", {0, -1, 0}, lit);
    const auto& v = Frame();
    EXPECT_EQ(Names(v), (std::vector<std::string>{"Near Stone", "Far Stone", "Far Glass", "Mid Glass", "Near Glass"}));
    EXPECT_EQ(v.items.back().queue, RenderQueue::Transparent);
}

TEST_F(SceneDrawTest, CullingMaskFrustumAndActivityDecideWhatIsDrawn) {
    auto lit = Material::Create("Lit");
    Box("Seen", {0, 0, 0}, lit);
    Box("Behind", {0, 0, -20}, lit);
    // At depth 10, a box 40 to the side is far outside the view.
    Box("Aside", {40, 0, 0}, lit);
    GameObject* ui = Box("Other Layer", {0, 1, 0}, lit);
    ui->SetLayer(Layer::UI);
    GameObject* off = Box("Inactive", {0, -1, 0}, lit);
    off->SetActive(false);
    GameObject* disabled = Box("Disabled", {1, 0, 0}, lit);
    disabled->GetComponent<MeshRenderer>()->SetEnabled(false);
    cam_->GetComponent<Camera>()->SetCullingMask(LayerMask::Everything & ~LayerMask::Bit(Layer::UI));
    const auto& v = Frame();
    EXPECT_EQ(Names(v), std::vector<std::string>{"Seen"});
    // Just the boxes behind and aside count as culled. Those dropped for their layer, for being
    // inactive or for a disabled renderer don't enter this number.
    EXPECT_EQ(system_->stats().culled, 2);
    // Turning the mask round shows that the other box was missing because of its layer and not its
    // place.
    cam_->GetComponent<Camera>()->SetCullingMask(LayerMask::Bit(Layer::UI));
    EXPECT_EQ(Names(Frame()), std::vector<std::string>{"Other Layer"});
}

TEST_F(SceneDrawTest, EachMaterialDrawsItsSubMeshAndExtrasRepeatTheLast) {
    GameObject* go = Box("Bag", {0, 0, 0}, nullptr);
    auto* r = go->GetComponent<MeshRenderer>();
    r->SetSharedMaterials({Material::Create("Lit", "Cloth"), Material::Create("Lit", "Soil"), Material::Create("Lit/Transparent", "Shine")});
    const auto& v = Frame();
    ASSERT_EQ(v.items.size(), 3u);
    std::vector<std::string> mats;
    for (const auto& i : v.items) mats.push_back(i.material);
    // Sorted because the draw order of the three is not what this test is about.
    std::sort(mats.begin(), mats.end());
    EXPECT_EQ(mats, (std::vector<std::string>{"Cloth", "Shine", "Soil"}));
    // An empty material slot must still yield a draw, not make the object vanish.
    r->SetSharedMaterials({nullptr});
    const auto& missing = Frame();
    ASSERT_EQ(missing.items.size(), 1u);
    EXPECT_EQ(missing.items[0].material, "Missing") << "a missing material shows as plain grey";
}

TEST_F(SceneDrawTest, CamerasDrawTexturesFirstThenByDepth) {
    cam_->GetComponent<Camera>()->SetDepth(5);
    GameObject* overlay = GameObject::Create("Overlay Cam");
    overlay->AddComponent<Camera>()->SetDepth(-1);
    GameObject* icon = GameObject::Create("Icon Cam");
    auto* ic = icon->AddComponent<Camera>();
    // The icon camera has the highest depth and yet must come first: drawing to a texture outranks
    // depth, so the picture is ready before a screen camera might use it. Depth then orders the
    // other two, -1 before 5.
    ic->SetDepth(100);
    ic->SetTargetTexture(RenderTexture::Create(128, 64));
    Runtime::Get().Tick(1.0f / 60);
    const auto& views = null_->lastFrame().views;
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].camera, "Icon Cam");
    EXPECT_TRUE(views[0].toTexture);
    EXPECT_EQ(views[0].viewport, Rect(0, 0, 128, 64)) << "a texture camera's pixels are the texture's";
    EXPECT_EQ(views[1].camera, "Overlay Cam");
    EXPECT_EQ(views[2].camera, "Main Camera");
    EXPECT_EQ(system_->stats().cameras, 3);
}

TEST_F(SceneDrawTest, OnlyTheLatestEnabledOutlineShows) {
    auto lit = Material::Create("Lit");
    GameObject* a = Box("A", {-1, 0, 0}, lit);
    GameObject* b = Box("B", {1, 0, 0}, lit);
    auto* oa = a->AddComponent<Outline>();
    auto* ob = b->AddComponent<Outline>();
    // Each call renders a new frame, so it sees the outlines as they are enabled at that moment.
    auto outlined = [&] {
        std::vector<std::string> out;
        for (const auto& i : Frame().items)
            if (i.kind == DrawKind::Outline) out.push_back(i.object);
        return out;
    };
    EXPECT_EQ(outlined(), std::vector<std::string>{"B"});
    // Disabling the latest outline hands the display back to the earlier one, which stayed enabled
    // all along.
    ob->SetEnabled(false);
    EXPECT_EQ(Outline::shown(), oa);
    EXPECT_EQ(outlined(), std::vector<std::string>{"A"});
    oa->SetEnabled(false);
    EXPECT_TRUE(outlined().empty());
}

TEST_F(SceneDrawTest, ContactShadowAndParticlesJoinTheDrawList) {
    GameObject* crate = Box("Crate", {0, 0, 0}, Material::Create("Lit"));
    crate->GetComponent<MeshRenderer>()->SetContactShadow(true);
    GameObject* fx = GameObject::Create("Bubbles");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Set before the first tick, so the five particles from Emit are the system's whole content
    // and not the start of a stream.
    ps->main().playOnAwake = false;
    ps->Emit(5);
    const auto& v = Frame();
    int shadows = 0, particles = 0;
    for (const auto& i : v.items) {
        // Each comparison adds 0 or 1. Five particles still make one item, because a system is
        // drawn as a whole.
        shadows += i.kind == DrawKind::ContactShadow;
        particles += i.kind == DrawKind::Particles;
    }
    EXPECT_EQ(shadows, 1);
    EXPECT_EQ(particles, 1);
    EXPECT_EQ(v.items.back().kind, DrawKind::Particles) << "particles blend over the opaque scene";
}

TEST_F(SceneDrawTest, OnlyOpaqueMeshesThatCastJoinTheShadowMapAndOnlyWithALightAndAnArea) {
    Box("Stone", {0, 0, 0}, Material::Create("Lit", "Stone"));
    Box("Glass", {1, 0, 0}, Material::Create("Glass", "Glass"));
    Box("Shine", {-1, 0, 0}, Material::Create("Lit/Transparent", "Shine"));
    // Opaque like the stone, so its missing shadow can come just from the switch.
    Box("Ghost", {0, 1, 0}, Material::Create("Lit", "Ghost"))->GetComponent<MeshRenderer>()->SetCastShadows(false);
    const Camera& cam = *cam_->GetComponent<Camera>();
    std::vector<DrawItem> items;
    // Called directly, without a tick, since the caster flag is settled while draws are collected.
    RenderSystem::CollectDraws(cam, items);
    std::vector<std::string> casters;
    for (const DrawItem& d : items)
        if (d.castsShadow) casters.push_back(d.object->name());
    EXPECT_EQ(casters, std::vector<std::string>{"Stone"});

    // Shadows are off until the scene asks for them, and need the main light and a box to cover.
    EXPECT_EQ(RenderSystem::MakeView(cam).shadowStrength, 0.0f);
    // Strength and area are set first with no light in the scene, then the light is added, then
    // the area is flattened, so each requirement is seen to matter on its own.
    RenderSettings::SetShadowStrength(0.7f);
    RenderSettings::SetShadowArea(Bounds(Vector3::zero(), Vector3(2, 2, 2)));
    EXPECT_EQ(RenderSystem::MakeView(cam).shadowStrength, 0.0f) << "no light, no shadow";
    GameObject::Create("Sun")->AddComponent<Light>();
    const ViewSetup lit = RenderSystem::MakeView(cam);
    EXPECT_FLOAT_EQ(lit.shadowStrength, 0.7f);
    // Bounds takes a full size, so 2 along each axis becomes extents of 1.
    EXPECT_EQ(lit.shadowArea.extents, Vector3(1, 1, 1));
    RenderSettings::SetShadowArea(Bounds(Vector3::zero(), Vector3(2, 0, 2)));
    EXPECT_EQ(RenderSystem::MakeView(cam).shadowStrength, 0.0f) << "a flat box covers nothing";
}

TEST_F(SceneDrawTest, UiBatchReachesTheBackendAfterTheCameras) {
    UiBatch& ui = UiBatch::Current();
    auto tex = Texture2D::Create(4, 4);
    ui.AddQuad(Rect(0, 0, 10, 10), Color32(255, 255, 255, 255));
    ui.AddQuad(Rect(20, 0, 10, 10), Color32(255, 0, 0, 255));
    // The texture forces a second command, while the differing colours of the first two quads
    // don't, as colour is stored per vertex. Three quads of four corners make the 12 vertices.
    ui.AddQuad(Rect(40, 0, 10, 10), Color32(255, 255, 255, 255), tex);
    Frame();
    EXPECT_EQ(null_->lastFrame().uiCommands, 2u) << "same texture and clip share a command";
    EXPECT_EQ(null_->lastFrame().uiVertices, 12u);
    // Ticking doesn't empty the batch, so code that redraws its interface each frame has to clear
    // it first.
    Frame();
    EXPECT_EQ(null_->lastFrame().uiCommands, 2u) << "the batch keeps its contents until cleared";
}

TEST_F(SceneDrawTest, ScreenshotWithoutPixelsWarns) {
    Frame();
    // Starts after the frame, so the warning it holds comes from the capture call.
    LogCapture log;
    EXPECT_FALSE(Screenshot::Capture(::testing::TempDir() + "/none.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no rendered frame to read"));
    auto icon = Texture2D::Create(2, 2);
    EXPECT_FALSE(RenderTexture::Create(8, 8)->ReadPixels(*icon));
}

TEST(UiBatchTest, ClipsNestAndBadTrianglesAreDropped) {
    UiBatch b;
    b.PushClip(Rect(0, 0, 100, 100));
    // A nested clip is cut to its parent: x and y from 50 to 150 within 0 to 100 leaves 50 to 100,
    // a 50 x 50 square.
    b.PushClip(Rect(50, 50, 100, 100));
    ASSERT_TRUE(b.currentClip());
    EXPECT_EQ(*b.currentClip(), Rect(50, 50, 50, 50));
    // This quad lies wholly outside the clip and is still recorded: the clip travels with the
    // command and isn't applied here. The same quad drawn under three clip states gives three
    // commands.
    b.AddQuad(Rect(0, 0, 10, 10), Color32(1, 1, 1, 1));
    b.PopClip();
    b.AddQuad(Rect(0, 0, 10, 10), Color32(1, 1, 1, 1));
    b.PopClip();
    b.PopClip();  // one too many: ignored
    b.AddQuad(Rect(0, 0, 10, 10), Color32(1, 1, 1, 1));
    ASSERT_EQ(b.commands().size(), 3u);
    EXPECT_EQ(*b.commands()[1].clip, Rect(0, 0, 100, 100));
    EXPECT_FALSE(b.commands()[2].clip.has_value());

    const UiVertex v[3] = {{{0, 0}, {0, 0}, {}}, {{1, 0}, {1, 0}, {}}, {{0, 1}, {0, 1}, {}}};
    // The second triangle refers to vertex 7 of three, so it is left out while the first is kept.
    const uint32_t bad[6] = {0, 1, 2, 0, 1, 7};
    b.AddTriangles(v, bad);
    EXPECT_EQ(b.commands().back().indexCount, 3u + 6u) << "merged with the last quad, bad triangle dropped";
    // Indices are shifted past what the batch already holds: three quads take vertices 0 to 11, so
    // 0, 1, 2 become 12, 13, 14, and 14 is the last of 15.
    EXPECT_EQ(b.indices().back(), b.vertices().size() - 1);
    b.Clear();
    EXPECT_TRUE(b.empty());
    EXPECT_FALSE(b.currentClip());
}

}  // namespace
