// Fish swimming among decorations, drawn in a real (offscreen) GL window: a short sequence of
// pictures (fish_swim_0.png ... beside the test binary) to look at, and checks that the fish show
// and move from picture to picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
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
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Window.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/FishSwimSettings.h"
#include "game/creatures/FishTemplates.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/AquariumSO.h"
#include "game/data/GameData.h"
#include "game/scenes/ItemModels.h"
#include "game/scenes/TankTemplates.h"
#include "tests/support/OffscreenWindow.h"

namespace game {
namespace {

using namespace engine;

constexpr float Frame = 1.0f / 60.0f;
// World height of the bench's upper face. The bench box is 0.05 high and centred 0.025 below this
// value, so its top lands exactly here; the tank and the camera are placed relative to it and move
// along if it changes.
constexpr float BenchTop = 0.78f;

// Each call creates a new material, so a colour set for one prop cannot spill over to another.
MaterialPtr Lit(const Color& c) {
    auto m = Material::Create("Lit");
    m->SetColor(c);
    m->SetFloat("_Glossiness", 0.2f);
    return m;
}

// Adds only what drawing needs. There is no collider, so the room cannot block the rays cast later
// to find a clear view of a fish.
void Prop(const char* name, MeshPtr mesh, MaterialPtr m, const Vector3& at) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(m));
}

// The wall stands at z = 0.75, behind the tank as seen from the camera on the negative z side. The
// ambient colours are global render settings rather than part of an object, so they light the tank
// and the fish too.
void Room() {
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->SetColor(Color(1.0f, 0.94f, 0.82f));
    light->SetIntensity(0.95f);
    sun->transform()->SetRotation(Quaternion::Euler(55, 20, 0));
    RenderSettings::SetAmbientSkyColor(Color(0.64f, 0.66f, 0.68f));
    RenderSettings::SetAmbientEquatorColor(Color(0.52f, 0.48f, 0.44f));
    RenderSettings::SetAmbientGroundColor(Color(0.30f, 0.26f, 0.22f));
    Prop("Wall", MeshGen::Box(Vector3(8, 4, 0.1f)), Lit(Color(0.74f, 0.70f, 0.62f)), Vector3(0, 2, 0.75f));
    Prop("Floor", MeshGen::Plane(8, 6), Lit(Color(0.42f, 0.31f, 0.23f)), Vector3(0, 0, 0));
    Prop("Bench", MeshGen::Box(Vector3(1.6f, 0.05f, 0.7f)), Lit(Color(0.58f, 0.40f, 0.26f)), Vector3(0, BenchTop - 0.025f, 0.15f));
}

// Puts an item into the tank without a player's grab and drop. The position is local to the tank,
// because the model is created as the tank's child. An unknown id ends the call with a fatal
// failure before the null item is used; gtest allows that only in a function returning void.
void Place(TankController* tank, const char* id, const Vector3& at, float yaw) {
    auto* item = GameData::Shared().FindItemAs<PlaceableItem>(id);
    ASSERT_NE(item, nullptr) << id;
    GameObject* holder = Runtime::Get().Instantiate(ItemModels::TemplateNameFor(*item), tank->transform());
    holder->transform()->SetLocalPosition(at);
    holder->transform()->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    // The GrabItem may sit on a child of the created model, hence the search through the children.
    // Parenting alone does not register the item, so it is marked as placed and handed to the tank
    // explicitly.
    auto* grab = holder->GetComponentInChildren<GrabItem>();
    grab->SetIsPlaced();
    tank->IsAquariumEmpty()->AddItemInAquarium(grab);
}

class FishPicture : public testsupport::OffscreenWindowTest {
protected:
    // A fatal failure here makes gtest skip the test body, so the body never runs without a
    // window. The on-screen check further down repeats the size 1280 x 720 and has to change with
    // it.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenWindow(1280, 720)); }
};

TEST_F(FishPicture, FishSwimAmongDecorations) {
    // Seeded before anything is created, so the engine's random numbers start from the same state
    // in every run.
    Random::InitState(5);
    auto& data = GameData::Shared();
    // Objects are instantiated by template name below, so the tank, item and fish templates have
    // to be registered first.
    TankTemplates::RegisterAll(data);
    ItemModels::RegisterAll(data);
    FishTemplates::RegisterAll(data);
    Room();
    const AquariumSO* size = data.FindAquariumSO(1);
    GameObject* tankObject = Runtime::Get().Instantiate(TankTemplates::TemplateName(*size), Vector3(0, BenchTop, 0.1f),
                                                        Quaternion::identity());
    auto* tank = tankObject->GetComponent<TankController>();
    tank->SetCurrentTemperature(24.0f);
    SchoolController* school = tank->GetSchoolController();
    const float w = size->innerWidth, d = size->innerDepth;
    // The child named FishCeiling tells whether the tank already has its swim settings. Applying
    // them only when it is missing avoids a second ceiling at the surface.
    if (!tank->GetTopOfWater()->Find("FishCeiling")) {
        FishSwimSettings::Apply(*school, w, d, school->_spawnSphereDimensions.y);
        FishSwimSettings::AddSurfaceCeiling(tank->GetTopOfWater(), w, d);
    }
    HeadlessRunner runner(Frame);
    runner.RunFrames(1);
    tank->InvokeDelayedWaterAndSoilHack();
    // The holders' local positions can be passed on unchanged, because Place also works in the
    // tank's local space.
    Place(tank, "filter_sponge", tank->transform()->Find("FilterHolder")->localPosition(), 0);
    Place(tank, "heater", tank->transform()->Find("HeaterHolder")->localPosition(), 0);
    // A common starting height for the decorations; they settle from there during the six-second
    // run below.
    const float y = 0.15f;
    Place(tank, "stone_big_red", Vector3(-0.17f, y, 0.05f), 20);
    Place(tank, "wood_tree_root_moss", Vector3(0.12f, y, 0.03f), 0);
    Place(tank, "plant_vallisneria", Vector3(-0.05f, y, 0.08f), 0);
    Place(tank, "stone_small_round_gray", Vector3(0.04f, y, -0.07f), 0);
    Place(tank, "shell_scallop", Vector3(0.2f, y, -0.08f), 30);

    // One fish at a time, because addFishID holds a single species. Raising the amount to one
    // above the current count asks for one more fish, and the frame lets the school create it
    // before the id changes: with three fish present the amount becomes 4.
    for (const char* fish : {"fish_goldfish", "fish_goldfish", "fish_guppy", "fish_guppy", "fish_neon_tetra",
                             "fish_neon_tetra", "fish_neon_tetra", "fish_german_gold_ram"}) {
        school->addFishID = data.FindFishByItem(data.FindItem(fish))->idNumber;
        school->_childAmount = school->FishCount() + 1;
        runner.RunFrames(1);
    }
    // Starts every fish at its own species' maximum food level, so that hunger plays no part in
    // the swimming.
    for (SchoolChild* f : school->Fish()) f->SetHungerLvl(f->MaxFishHungerLvl());
    runner.RunFrames(static_cast<int>(6.0f / Frame));  // items settle, fish spread out

    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(38);
    camera->SetNearClipPlane(0.05f);
    camera->SetBackgroundColor(Color(0.55f, 0.58f, 0.60f));
    cameraObject->transform()->SetPosition(Vector3(0.0f, BenchTop + 0.24f, -0.62f));
    cameraObject->transform()->LookAt(Vector3(0.0f, BenchTop + 0.16f, 0.1f));
    Shader::SetGlobalFloat("_CausticsStrength", 0.45f);
    Shader::SetGlobalFloat("_CausticsScale", 9.0f);
    // The shader needs the water surface as a height in the world, so it is read from the placed
    // tank.
    Shader::SetGlobalFloat("_WaterLevel", tank->GetTopOfWaterYValue());

    ASSERT_NO_FATAL_FAILURE(PlugRenderer());
    GlRenderer* gl = gl_;

    // Six pictures a third of a second apart; between them the fish must have moved on screen.
    std::vector<std::vector<Vector3>> onScreen;
    // Only the frame before each picture is drawn: software GL on a two-core machine is slow.
    for (int shot = 0; shot < 6; ++shot) {
        // With the camera off the fish keep swimming but nothing is drawn. The 20th frame runs
        // with it on, so the picture shows the current positions.
        camera->SetEnabled(false);
        runner.RunFrames(19);
        camera->SetEnabled(true);
        runner.RunFrames(1);
        ImageData img;
        ASSERT_TRUE(gl->ReadFrame(img));
        const std::string path = std::string(AQ_PICTURE_DIR) + "/fish_swim_" + std::to_string(shot) + ".png";
        EXPECT_TRUE(Screenshot::Capture(path)) << path;
        std::vector<Vector3> points;
        // Stored in the school's order, so index i means the same fish in every shot as long as
        // the list does not change.
        for (SchoolChild* f : school->Fish()) points.push_back(camera->WorldToScreenPoint(f->transform()->position()));
        onScreen.push_back(points);
    }
    // Compares the first shot with the last, 100 frames or about 1.7 seconds apart. A fish counts
    // as seen if it is in front of the camera (z > 0) and within the window in the first shot, and
    // as moved if it shifted by more than 8 pixels. One fish may linger, so 7 of the 8 are enough.
    int seen = 0, moved = 0;
    for (size_t i = 0; i < onScreen[0].size(); ++i) {
        const Vector3 a = onScreen.front()[i], b = onScreen.back()[i];
        if (a.z > 0 && a.x >= 0 && a.x < 1280 && a.y >= 0 && a.y < 720) ++seen;
        if ((Vector2(a.x, a.y) - Vector2(b.x, b.y)).magnitude() > 8.0f) ++moved;
    }
    EXPECT_EQ(seen, static_cast<int>(onScreen[0].size()));  // every fish is in the picture
    EXPECT_GE(moved, static_cast<int>(onScreen[0].size()) - 1);

    // A dead fish drifts up to the surface on its side.
    SchoolChild* dead = school->Fish().front();
    dead->CatchFish().KillFishInAquarium("HungerDieReason");
    camera->SetEnabled(false);
    // Five undrawn seconds for the drift. The fish must then be within 0.05 below the surface and
    // not above it.
    runner.RunFrames(static_cast<int>(5.0f / Frame));
    camera->SetEnabled(true);
    const Vector3 deadAt = dead->transform()->position();
    EXPECT_GT(deadAt.y, tank->GetTopOfWaterYValue() - 0.05f);
    EXPECT_LE(deadAt.y, tank->GetTopOfWaterYValue());
    cameraObject->transform()->SetPosition(Vector3(0.0f, BenchTop + 0.3f, -0.62f));
    cameraObject->transform()->LookAt(deadAt);
    // The camera has just been moved, so one more frame has to be drawn before the capture.
    Runtime::Get().Tick(Frame);
    EXPECT_TRUE(Screenshot::Capture(std::string(AQ_PICTURE_DIR) + "/fish_dead.png"));

    // A close look at one fish of each species.
    std::vector<int> shown;
    // The list of shown species grows only when a fish is really pictured. If the first guppy is
    // hidden, the second still gets its chance; a species whose fish are all hidden gets no
    // picture.
    for (SchoolChild* f : school->Fish()) {
        if (f == dead || std::find(shown.begin(), shown.end(), f->fishID) != shown.end()) continue;
        // Not one that swims inside a rock that sank onto it.
        const Vector3 at = f->transform()->position();
        bool hidden = false;
        for (GrabItem* item : FindObjectsOfType<GrabItem>())
            if (auto* box = item->GetComponent<BoxCollider>(); box && box->bounds().Contains(at)) hidden = true;
        if (hidden) continue;
        shown.push_back(f->fishID);
        const Vector3 g = f->transform()->position();
        // Scaled by body length, so small and large species fill a similar part of the picture: a
        // body of 0.05 is viewed from 0.3 away.
        const float distance = 6.0f * f->fishSetup->look.bodyLength;
        // From the side, a little above (the body, fins and tail show best), from whichever side has
        // nothing in between.
        Vector3 side = f->transform()->right();
        // Flattened so that a fish rolled to one side does not tilt the viewing direction; the
        // upward share is added below.
        side.y = 0.0f;
        // The fallback if all four directions are blocked: a level view from the fish's right.
        Vector3 eye = g + side.normalized() * distance;
        for (const Vector3& dir : {side, -side, -f->transform()->forward(), Vector3::back()}) {
            // Adding 0.25 upwards to a level direction of length 1 raises the view by about 14
            // degrees. Normalizing again keeps the eye at exactly the chosen distance.
            const Vector3 view = (dir.normalized() + Vector3(0.0f, 0.25f, 0.0f)).normalized();
            // The ray runs from the fish out to the eye point, and the first direction without a
            // hit wins, so the order of the list is the order of preference.
            if (!engine::Physics::Raycast(g, view, distance, FishSwimSettings::AvoidanceMask())) {
                eye = g + view * distance;
                break;
            }
        }
        cameraObject->transform()->SetPosition(eye);
        cameraObject->transform()->LookAt(g);
        Runtime::Get().Tick(Frame);
        EXPECT_TRUE(Screenshot::Capture(std::string(AQ_PICTURE_DIR) + "/fish_close_" + f->fishSetup->name + ".png"));
    }
}

}  // namespace
}  // namespace game
