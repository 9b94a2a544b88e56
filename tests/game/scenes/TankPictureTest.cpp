// A furnished tank of the content on a bench in a room, drawn in a real (offscreen) GL window: the
// picture is written as tank.png beside the test binary and checked for what must be there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/support/OffscreenWindow.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Window.h"
#include "game/aquarium/AquariumDeviceHolders.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/Background.h"
#include "game/creatures/SchoolController.h"
#include "game/interaction/TakeOffBackground.h"
#include "game/scenes/ShopModels.h"
#include "game/scenes/MeshBuilder.h"
#include "tests/game/scenes/SceneTestKit.h"

using namespace engine;

namespace {

// Draws a tank in a small lit room and judges it by the colours of pixels read back from the
// frame. Helpers build the room and fit devices, then each test simulates the tank without a
// renderer and plugs one in only when the scene is ready. From there a Tick draws, ReadFrame
// fetches the pixels and Screenshot writes the picture. World points become pixel positions
// through the camera's WorldToScreenPoint. The height below is shared by bench, tank and camera,
// so they move together.
constexpr float BenchTop = 0.78f;

// Makes a new material on each call, so tinting one prop leaves the others alone.
MaterialPtr Lit(const Color& c, float gloss) {
    auto m = Material::Create("Lit");
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Computes the grain pixel by pixel from sines and a fixed noise seed, so the texture is the same
// on every run and needs no image file.
std::shared_ptr<Texture2D> WoodGrain() {
    const int w = 512, h = 128;
    std::vector<Color32> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A shift of at most 6 rows either way, which bends the bands so that they do not run
            // dead straight.
            const float wave = std::sin(x * 0.01f + std::sin(y * 0.05f) * 1.5f) * 6.0f;
            // Runs between 0 and 1 and repeats about every 7.9 rows (2 pi / 0.8), giving some 16
            // bands over the 128 rows.
            const float ring = 0.5f + 0.5f * std::sin((y + wave) * 0.8f);
            // The bands add 0 to 0.14 to a base of 0.78; squaring ring keeps the bright part
            // narrow. The noise changes ten times faster along x than along y. Before noise, a
            // full band gives 0.92, and so a red of 0.62 * 0.92 = 0.57.
            const float k = 0.78f + 0.14f * ring * ring + 0.08f * game::ValueNoise3(Vector3(x * 0.2f, y * 0.02f, 0), 9);
            px[static_cast<size_t>(y * w + x)] = Color32(Color(0.62f * k, 0.41f * k, 0.25f * k, 1));
        }
    return Texture2D::FromPixels(w, h, std::move(px));
}

// Mesh and material are taken by value and moved into the components, so a caller can pass the
// same material again, as the bench and its legs do.
GameObject* Prop(const char* name, MeshPtr mesh, MaterialPtr m, const Vector3& at) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(m));
    return go;
}

// Sets the room around the origin with the floor at height 0. The ambient colours are global
// render settings and belong to no object here.
void BuildRoom() {
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->SetColor(Color(1.0f, 0.93f, 0.80f));
    light->SetIntensity(0.95f);
    sun->transform()->SetRotation(Quaternion::Euler(50, 25, 0));
    RenderSettings::SetAmbientSkyColor(Color(0.62f, 0.64f, 0.66f));
    RenderSettings::SetAmbientEquatorColor(Color(0.50f, 0.46f, 0.42f));
    RenderSettings::SetAmbientGroundColor(Color(0.30f, 0.25f, 0.21f));

    Prop("Wall", MeshGen::Box(Vector3(8, 4, 0.1f)), Lit(Color(0.78f, 0.72f, 0.62f), 0.1f), Vector3(0, 2, 0.7f));
    Prop("Floor", MeshGen::Plane(8, 6), Lit(Color(0.42f, 0.31f, 0.23f), 0.2f), Vector3(0, 0, 0));
    auto wood = Lit(Color::white(), 0.35f);
    wood->SetMainTexture(WoodGrain());
    wood->SetMainTextureScale(Vector2(2.0f, 1.0f));
    // The centre lies half the thickness below BenchTop, which brings the upper face to exactly
    // 0.78, where the tank is set down.
    Prop("Bench", MeshGen::Box(Vector3(1.6f, 0.05f, 0.7f)), wood, Vector3(0, BenchTop - 0.025f, 0.15f));
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i pick the corner: bit 0 the side, bit 1 the depth. So 0 is left
        // front (-0.74, -0.15) and 3 is right back (0.74, 0.45).
        const float x = (i & 1) ? 0.74f : -0.74f, z = (i & 2) ? 0.45f : -0.15f;
        // Each leg is 0.73 high and centred at 0.365, so it reaches from the floor to the
        // underside of the bench.
        Prop("Bench Leg", MeshGen::Box(Vector3(0.05f, BenchTop - 0.05f, 0.05f)), wood, Vector3(x, (BenchTop - 0.05f) * 0.5f, z));
    }
}

// A device bought for the tank: made under its holder, registered and switched on, as the shop does.
game::GrabItem* Install(game::TankController* tank, const char* id, GameObject* holder) {
    auto* item = game::GameData::Shared().FindItemAs<game::PlaceableItem>(id);
    // Parented to the device's holder, so the model takes its place in the tank from there and no
    // position is set here.
    GameObject* model = Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), holder->transform());
    auto* grab = model->GetComponentInChildren<game::GrabItem>();
    tank->IsAquariumEmpty()->AddItemInAquarium(grab);
    // The component is null on the filter and the thermometer, so only the heater gets a target of
    // 25 and is started.
    if (auto* heater = grab->GetComponent<game::HeaterManager>()) {
        heater->SetNewHeaterTemperature(25);
        heater->StartGiveTemperature();
    }
    return grab;
}

// Gives each test its own 1280 by 720 window but leaves the renderer out, as the tests plug it in
// themselves after simulating.
class TankPicture : public testsupport::OffscreenWindowTest {
protected:
    // A fatal failure inside a helper ends only that helper; the wrapper passes it on, so SetUp
    // stops too.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenWindow(1280, 720)); }
};

TEST_F(TankPicture, AFurnishedTankLooksLikeAnAquarium) {
    scenetest::RegisterContent();
    BuildRoom();
    game::TankController* tank = scenetest::MakeTank(1, Vector3(0, BenchTop, 0.1f));
    ASSERT_NE(tank, nullptr);
    scenetest::RunFor(scenetest::Frame);
    tank->InvokeDelayedWaterAndSoilHack();

    auto* holders = tank->IsAquariumEmpty()->DeviceHolders();
    Install(tank, "filter_sponge", holders->FilterHolder());
    Install(tank, "heater", holders->HeaterHolder());
    Install(tank, "thermometer", holders->ThermometerHolder());
    struct Placed {
        const char* id;
        Vector3 at;
        float yaw;
    };
    // Drop height in the tank's own space, since PlaceItem sets a local position: 0.15 here is
    // 0.93 in the world.
    const float y = 0.15f;
    // Laid out so that no two items overlap where they are dropped.
    for (const Placed& p : {Placed{"plant_vallisneria", {-0.25f, y, -0.03f}, 0}, Placed{"stone_big_red", {-0.1f, y, 0.05f}, 20},
                            Placed{"sculpture_ancient_column", {0.01f, y, 0.115f}, 0}, Placed{"wood_tree_root_moss", {0.1f, y, 0.0f}, 0},
                            Placed{"plant_hygrophila", {-0.15f, y, -0.1f}, 0}, Placed{"stone_medium_light_gray", {-0.05f, y, -0.08f}, 60},
                            Placed{"stone_small_round_gray", {0.05f, y, -0.1f}, 0}, Placed{"shell_scallop", {0.15f, y, -0.1f}, 30},
                            Placed{"shell_orange", {0.22f, y, -0.05f}, -60}}) {
        game::GrabItem* grab = scenetest::PlaceItem(tank, p.id, p.at);
        // The turn goes on the holder, so the item object keeps its own pose inside it.
        grab->GetGrabItemHolder()->transform()->SetLocalRotation(Quaternion::Euler(0, p.yaw, 0));
    }
    // A small school.
    game::SchoolController* school = tank->GetSchoolController();
    auto& data = game::GameData::Shared();
    for (const char* fish : {"fish_neon_tetra", "fish_neon_tetra", "fish_neon_tetra", "fish_guppy", "fish_german_gold_ram"}) {
        // There is one field for the kind of fish to add, so it is set before the amount goes up
        // by one, and a frame runs before the next fish overwrites it.
        school->addFishID = data.FindFishByItem(data.FindItem(fish))->idNumber;
        school->_childAmount = school->FishCount() + 1;
        scenetest::RunFor(scenetest::Frame);
    }
    scenetest::RunFor(4.0f);  // items settle, bubbles stream, fish swim off

    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(40);
    camera->SetNearClipPlane(0.05f);
    camera->SetBackgroundColor(Color(0.55f, 0.58f, 0.60f));
    cameraObject->transform()->SetPosition(Vector3(0.1f, BenchTop + 0.3f, -0.72f));
    cameraObject->transform()->LookAt(Vector3(0.0f, BenchTop + 0.17f, 0.1f));
    const float waterLevel = tank->GetTopOfWaterYValue();
    Shader::SetGlobalFloat("_CausticsStrength", 0.45f);
    Shader::SetGlobalFloat("_CausticsScale", 9.0f);
    // The surface height is a world value taken from this tank and set for all shaders at once, so
    // it holds for this one tank and must be read after it has been placed.
    Shader::SetGlobalFloat("_WaterLevel", waterLevel);

    ASSERT_NO_FATAL_FAILURE(PlugRenderer());
    // Read only after PlugRenderer has succeeded, as is the frame, which needs a Tick with the
    // renderer in place.
    GlRenderer* gl = gl_;
    Runtime::Get().Tick(1.0f / 60.0f);
    ImageData img;
    ASSERT_TRUE(gl->ReadFrame(img));
    const std::string path = std::string(AQ_PICTURE_DIR) + "/tank.png";
    EXPECT_TRUE(Screenshot::Capture(path)) << path;

    // The middle of the tank, through the front glass, is water: blue-green, not the grey wall.
    const Vector3 mid = camera->WorldToScreenPoint(tank->transform()->position() + Vector3(0.0f, 0.2f, -0.1f));
    // Pixels are stored row by row, so the index is y times the width plus x, with fractions cut
    // off: (640.7, 360.2) reads 360 * 1280 + 640 = 461440. The point has to lie inside the
    // picture.
    auto at = [&](const Vector3& p) { return Color(img.pixels[static_cast<size_t>(static_cast<int>(p.y)) * img.width + static_cast<int>(p.x)]); };
    const Color water = at(mid);
    // Green and blue together must beat twice the red. A neutral grey gives equal sides, 0.5 + 0.5
    // against 1.0, and fails.
    EXPECT_GT(water.g + water.b, 2.0f * water.r) << water.r << " " << water.g << " " << water.b;
    // The soil at the front is light sand.
    const Vector3 sandPoint = camera->WorldToScreenPoint(tank->transform()->position() + Vector3(0.0f, 0.025f, -0.13f));
    const Color sand = at(sandPoint);
    // The sum can reach 2, so the limit asks red and green for more than 0.4 on average.
    EXPECT_GT(sand.r + sand.g, 0.8f) << sand.r << " " << sand.g << " " << sand.b;
}

// A background behind the back glass shows through the water; peeled, its strips curl away and the
// bare wall is back. Pictures: background.png, peel.png (mid-peel), bare.png.
TEST_F(TankPicture, ABackgroundShowsThroughTheWaterAndPeelsAway) {
    scenetest::RegisterContent();
    // The panel comes from the shop's models, which RegisterContent does not cover.
    game::ShopModels::RegisterAll(game::GameData::Shared());
    BuildRoom();
    game::TankController* tank = scenetest::MakeTank(1, Vector3(0, BenchTop, 0.1f));
    ASSERT_NE(tank, nullptr);
    scenetest::RunFor(scenetest::Frame);
    tank->InvokeDelayedWaterAndSoilHack();
    auto* walls = tank->gameObject()->GetComponent<game::Background>();
    game::TakeOffBackground* panel = game::TakeOffBackground::HangOnWall(*walls, 0, "Shop/background_rocks", 50.0f);
    ASSERT_NE(panel, nullptr);
    scenetest::RunFor(0.5f);

    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(40);
    camera->SetNearClipPlane(0.05f);
    camera->SetBackgroundColor(Color(0.55f, 0.58f, 0.60f));
    cameraObject->transform()->SetPosition(Vector3(0.0f, BenchTop + 0.25f, -0.75f));
    cameraObject->transform()->LookAt(Vector3(0.0f, BenchTop + 0.17f, 0.1f));
    ASSERT_NO_FATAL_FAILURE(PlugRenderer());
    GlRenderer* gl = gl_;
    // The mean colour of a patch of the back wall, above the soil.
    const Vector3 wall = camera->WorldToScreenPoint(walls->backgroundTransform->position() + Vector3(0.1f, 0.05f, 0));
    // Ticks once, saves the picture and returns the mean colour of the patch. That tick also moves
    // the peel on by a sixtieth of a second.
    auto frame = [&](const char* name) {
        Runtime::Get().Tick(1.0f / 60.0f);
        ImageData img;
        EXPECT_TRUE(gl->ReadFrame(img));
        EXPECT_TRUE(Screenshot::Capture(std::string(AQ_PICTURE_DIR) + "/" + name));
        Color sum(0, 0, 0, 0);
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -10; dx <= 10; ++dx)
                sum = sum + Color(img.pixels[static_cast<size_t>(static_cast<int>(wall.y) + dy) * img.width + static_cast<int>(wall.x) + dx]);
        // The patch reaches 10 pixels each way from its centre: 21 * 21 = 441 samples.
        return sum / 441.0f;
    };
    const Color with = frame("background.png");
    game::TankController::currentAction = game::ToolAction::TakeOffBackground;
    panel->TakeOff();
    // With the tick inside frame, the picture is taken 16 ticks after the take-off, about 0.27
    // seconds in.
    for (int i = 0; i < 15; ++i) Runtime::Get().Tick(1.0f / 60.0f);
    frame("peel.png");
    // A further 60 ticks and the one in frame bring the total to 77, about 1.3 seconds, by which
    // time the strips must be gone.
    for (int i = 0; i < 60; ++i) Runtime::Get().Tick(1.0f / 60.0f);
    const Color bare = frame("bare.png");
    // The warm stones darken and redden the wall behind the water; bare, the room's lighter wall shows.
    const float change = std::fabs(with.r - bare.r) + std::fabs(with.g - bare.g) + std::fabs(with.b - bare.b);
    EXPECT_GT(change, 0.08f) << with.r << " " << with.g << " " << with.b << " / " << bare.r << " " << bare.g << " " << bare.b;
    EXPECT_EQ(GameObject::Find("Background peel"), nullptr) << "the peel is over";
}

}  // namespace
