// The camera tool in a real (offscreen) GL window: the picture of the tank it writes is a PNG of the
// screen's size showing the lit tank, in the folder given, under a free name.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "game/interaction/TankPhoto.h"
#include "tests/game/scenes/SceneTestKit.h"
#include "tests/support/OffscreenWindow.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

// Takes two photos through the whole capture path and reads the files back from disk. A tank, a
// tagged main camera and a sun are set up in the window, then both photos go to one folder under a
// frozen clock, so the second has to find another name. A capture spans frames: TakePhoto accepts
// the request, the runner ticks until IsTaking is false, and the callback has by then handed over
// the path.
class TankPhotoWindow : public testsupport::OffscreenWindowTest {};

TEST_F(TankPhotoWindow, WritesAPngOfTheTankAsTheMainCameraSeesIt) {
    OpenWindow(320, 180);
    PlugRenderer();
    scenetest::RegisterContent();
    scenetest::MakeTank(0);
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    const Vector3 at(0, 0.45f, -0.75f);
    // The direction is target minus eye, (0, -0.33, 0.75): forward and slightly down.
    eye->transform()->SetPositionAndRotation(at, engine::Quaternion::LookRotation(Vector3(0, 0.12f, 0) - at));
    eye->AddComponent<engine::Camera>()->SetBackgroundColor({0.30f, 0.25f, 0.21f, 1});
    auto* sun = engine::GameObject::Create("Sun");
    sun->transform()->SetRotation(engine::Quaternion::Euler(50, -30, 0));
    sun->AddComponent<engine::Light>();
    engine::HeadlessRunner runner;
    runner.RunFrames(2);

    // The process id keeps test runs side by side out of each other's folder.
    const fs::path folder = fs::path(::testing::TempDir()) / ("aq-photo-" + std::to_string(getpid())) / "Pictures";
    fs::remove_all(folder.parent_path());
    engine::Clock::SetFixed(engine::DateTime::FromParts(2026, 6, 1, 8, 30, 5));
    auto* photo = engine::GameObject::Create("TankPhoto")->AddComponent<game::TankPhoto>();
    std::vector<std::string> written;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(photo->TakePhoto([&](const std::string& path) { written.push_back(path); }, folder.string()));
        EXPECT_FALSE(photo->TakePhoto(nullptr, folder.string())) << "one picture at a time";
        // A negative result fails the test, so a capture that never ends is given up after the
        // limit of 30.
        ASSERT_GE(runner.RunUntil([&] { return !photo->IsTaking(); }, 30), 0);
    }
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(fs::path(written[0]).filename(), "Aquarium 2026-06-01 08-30-05.png") << "the folder is made when missing";
    EXPECT_EQ(fs::path(written[1]).filename(), "Aquarium 2026-06-01 08-30-05 (2).png") << "a taken name is never overwritten";

    const auto picture = engine::ImageCodec::DecodeFile(written[0]);
    ASSERT_TRUE(picture) << "a PNG the codec reads back";
    EXPECT_EQ(picture->width, engine::Screen::width());
    EXPECT_EQ(picture->height, engine::Screen::height());
    std::set<uint32_t> colours;
    bool opaque = true;
    for (const engine::Color32& px : picture->pixels) {
        // Packs red, green and blue into one number, (1, 2, 3) becoming 0x010203, so the set
        // counts distinct colours; alpha is checked apart.
        colours.insert(px.r << 16 | px.g << 8 | px.b);
        opaque = opaque && px.a == 255;
    }
    EXPECT_TRUE(opaque);
    EXPECT_GT(colours.size(), 200u) << "the tank is drawn, not an empty frame";
    fs::remove_all(folder.parent_path());
}

}  // namespace
