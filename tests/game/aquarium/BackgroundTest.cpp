// A tank's walls and their backgrounds: hanging and taking off in both modes (what the panes are
// told, where the dirt goes, what is destroyed), the arrays made at start, the room background
// switch with its "no 3D background" number, and the cutting plane of a slice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/Background.h"
#include "game/aquarium/BackgroundGlass.h"
#include "game/aquarium/BackgroundManager.h"
#include "game/aquarium/BackgroundSlice.h"

using engine::GameObject;
using engine::Vector3;
using game::Background;

namespace {

// A pane that writes down what it is told.
class PaneLog : public game::BackgroundGlass {
public:
    // Entries are kept in call order, and picture and moss entries carry the object's name. A test
    // can therefore compare the whole conversation with a pane, including that the picture is
    // handed over before "on".
    std::vector<std::string> told;
    // None of these overrides calls the base class, so the pane only records and its normal
    // behaviour does not run.
    void SetThisGlass(GameObject* b) override { told.push_back("picture " + b->name()); }
    void SetThisGlassBackgroundWithMoss(GameObject* b) override { told.push_back("moss " + b->name()); }
    void SetBackgroundToThisGlass() override { told.push_back("on"); }
    void TakeOffBackgroundOfThisGlass() override { told.push_back("off"); }
};

// A tank with four complete walls, wired up by hand. Index w means the same wall in panes, dirt
// and the wall number given to SetWallBackground.
struct Walls {
    Background* bg = nullptr;
    PaneLog* panes[4] = {};
    GameObject* dirt[4] = {};
    // Initialised before the constructor body runs, so the runner already exists when the body
    // creates the first object.
    engine::HeadlessRunner runner{0.02f};

    // Sets both mode flags together: false gives one background for the whole tank, true gives one
    // for each wall.
    explicit Walls(bool many) {
        auto* tank = GameObject::Create("Tank");
        bg = tank->AddComponent<Background>();
        bg->canPutManyBackground = bg->canPutBackgroundOnEveryWall = many;
        // Pointers to the fields let one loop fill all four walls. The order of these three arrays
        // fixes the wall numbers, so they must list the walls in the same order.
        engine::Ref<engine::Transform>* places[] = {&bg->backgroundTransform, &bg->secoundBackgroundTransform,
                                                    &bg->thirdBackgroundTransform, &bg->fourthBackgroundTransform};
        engine::Ref<game::BackgroundGlass>* glass[] = {&bg->baseGlass, &bg->secondGlass, &bg->thirdGlass, &bg->fourthGlass};
        engine::Ref<GameObject>* dirts[] = {&bg->firstDirt, &bg->secondDirt, &bg->thirdDirt, &bg->fourthDirt};
        for (int w = 0; w < 4; ++w) {
            *places[w] = GameObject::Create("Wall" + std::to_string(w), tank->transform())->transform();
            auto* pane = GameObject::Create("Pane" + std::to_string(w), tank->transform());
            panes[w] = pane->AddComponent<PaneLog>();
            *glass[w] = panes[w];
            dirt[w] = GameObject::Create("Dirt" + std::to_string(w), pane->transform());
            // A known starting depth: a wall that keeps its background must still have its dirt
            // here, while a bared wall's dirt goes to BareDirtDepth.
            dirt[w]->transform()->SetLocalPosition(Vector3(0, 0, -0.006f));
            *dirts[w] = dirt[w];
        }
        // One frame lets the Background start with every field already set, so the tests that use
        // Walls hang things on a tank that is running.
        runner.RunFrames(1);
    }
    // Hangs a new object on the zero-based wall and expects it to be accepted. The raw pointer
    // returned goes stale once the background is destroyed, so callers that test for destruction
    // put it in a Ref.
    GameObject* Hang(int wall, const char* name, bool moss = false) {
        auto* panel = GameObject::Create(name);
        EXPECT_TRUE(bg->SetWallBackground(wall, panel, moss));
        return panel;
    }
};

TEST(Background, OneAtATimeTakingOffClearsTheWallTellsItsPaneAndDestroysTheBackground) {
    Walls w(false);
    // A Ref turns false when its object is destroyed, which is what the check after taking off
    // relies on.
    engine::Ref<GameObject> panel = w.Hang(0, "Ocean");
    EXPECT_TRUE(w.bg->isFirstWall);
    EXPECT_EQ(w.bg->currentBackground.get(), panel.get());
    EXPECT_EQ(panel->transform()->parent(), w.bg->backgroundTransform.get());
    EXPECT_EQ(w.panes[0]->told, (std::vector<std::string>{"picture Ocean", "on"}));

    w.bg->TakeOffBackground(panel.get());
    // Destruction is deferred, so a frame has to pass before the Ref can be expected to be empty.
    w.runner.RunFrames(1);
    EXPECT_FALSE(panel) << "destroyed";
    EXPECT_FALSE(w.bg->isFirstWall);
    EXPECT_FALSE(w.bg->enabledBackgroundsArray[0]);
    EXPECT_FALSE(w.bg->currentBackground);
    EXPECT_FLOAT_EQ(w.dirt[0]->transform()->localPosition().z, Background::BareDirtDepth);
    EXPECT_EQ(w.panes[0]->told.back(), "off");
    // The logs of the other three panes must be empty, not merely lack an "off": neither hanging
    // nor taking off may address a wall that was not involved.
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(w.panes[i]->told.empty()) << "wall " << i << " never carried it";
}

TEST(Background, OneAtATimeANewBackgroundReplacesTheOld) {
    Walls w(false);
    engine::Ref<GameObject> first = w.Hang(0, "Ocean");
    // Hanging on an occupied wall is enough to remove the old background; no TakeOffBackground
    // call comes in between.
    engine::Ref<GameObject> second = w.Hang(0, "Rocks");
    w.runner.RunFrames(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(w.bg->currentBackground.get(), second.get());
    // The wall flag must end up set: clearing away the old background must not leave the wall
    // marked as bare.
    EXPECT_TRUE(w.bg->isFirstWall);
}

TEST(Background, OnePerWallTakesOffOnlyTheMatchingWallAndTellsOnlyItsPane) {
    Walls w(true);
    engine::Ref<GameObject> back = w.Hang(0, "Ocean");
    // The moss flag selects SetThisGlassBackgroundWithMoss in place of SetThisGlass; the "on" call
    // follows in either case.
    engine::Ref<GameObject> left = w.Hang(1, "Moss", true);
    EXPECT_EQ(w.panes[1]->told, (std::vector<std::string>{"moss Moss", "on"}));
    EXPECT_TRUE(w.bg->isFirstWall && w.bg->isSecondWall);

    w.bg->TakeOffBackground(left.get());
    w.runner.RunFrames(1);
    EXPECT_FALSE(left);
    ASSERT_TRUE(back) << "the back wall keeps its background";
    EXPECT_TRUE(w.bg->isFirstWall);
    EXPECT_FALSE(w.bg->isSecondWall);
    // In this mode the backgrounds are kept per wall in currentBackgroundArray, so emptying slot 1
    // must leave slot 0 alone.
    EXPECT_EQ(w.bg->currentBackgroundArray[0].get(), back.get());
    EXPECT_FALSE(w.bg->currentBackgroundArray[1]);
    EXPECT_EQ(w.panes[1]->told.back(), "off");
    // Comparing the whole log catches a stray "off" as well as a repeated picture call.
    EXPECT_EQ(w.panes[0]->told, (std::vector<std::string>{"picture Ocean", "on"})) << "the back pane is not told it is bare";
    EXPECT_FLOAT_EQ(w.dirt[0]->transform()->localPosition().z, -0.006f);
    EXPECT_FLOAT_EQ(w.dirt[1]->transform()->localPosition().z, Background::BareDirtDepth);

    // Something that hangs on no wall takes nothing off.
    auto* stranger = GameObject::Create("Stranger");
    // The wall is found from the object passed in, so an object that matches no wall must leave
    // the flags as they are.
    w.bg->TakeOffBackground(stranger);
    EXPECT_TRUE(w.bg->isFirstWall);
}

// Only walls 0 and 2 are given a place here, which shows how gaps are handled.
TEST(Background, StartMakesTheArraysFromTheWallsAndKeepsWhatWasHungBefore) {
    engine::HeadlessRunner runner(0.02f);
    auto* tank = GameObject::Create("Tank");
    auto* bg = tank->AddComponent<Background>();
    bg->canPutManyBackground = bg->canPutBackgroundOnEveryWall = true;
    bg->backgroundTransform = GameObject::Create("Back", tank->transform())->transform();
    bg->thirdBackgroundTransform = GameObject::Create("Right", tank->transform())->transform();
    auto* early = GameObject::Create("Early");
    // No frame has run yet, so this happens before start. Building the arrays later must not wipe
    // the entry.
    ASSERT_TRUE(bg->SetWallBackground(2, early));
    engine::LogCapture log;
    // The argument counts from zero and the warning counts from one, so index 1 is reported as
    // wall 2.
    EXPECT_FALSE(bg->SetWallBackground(1, GameObject::Create("Nowhere"))) << "the left wall has no place";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No place for a background on wall 2"));
    runner.RunFrames(1);
    ASSERT_EQ(bg->currentBackgroundArray.size(), 4u);
    EXPECT_EQ(bg->currentBackgroundArray[2].get(), early);
    // There are four flags even though two walls have no place; only index 2, hung before start,
    // is set.
    EXPECT_EQ(bg->enabledBackgroundsArray, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(bg->arrayOfBackgroundsTransforms[0].get(), bg->backgroundTransform.get());
    // A wall without a transform keeps an empty slot instead of being left out, so the third wall
    // stays at index 2.
    EXPECT_FALSE(bg->arrayOfBackgroundsTransforms[1]);
    EXPECT_EQ(bg->arrayOfBackgroundsTransforms[2].get(), bg->thirdBackgroundTransform.get());
}

// The room background: a background object whose picture is on the first child of its first child.
GameObject* RoomBackground(const char* name, const engine::MaterialPtr& look) {
    auto* root = GameObject::Create(name);
    auto* panel = GameObject::Create("Panel", root->transform());
    GameObject::Create("Picture", panel->transform())->AddComponent<engine::MeshRenderer>(look);
    return root;
}

TEST(BackgroundManager, ShowsTheChosenThreeDPieceOrNoneFor666AndTheMossWhenAsked) {
    engine::HeadlessRunner runner(0.02f);
    // The room starts with a different material, so finding the ocean look on it later proves that
    // it was assigned.
    auto* room = GameObject::Create("Room")->AddComponent<engine::MeshRenderer>(engine::Material::Create("Lit", "Wall"));
    auto* manager = GameObject::Create("Backgrounds")->AddComponent<game::BackgroundManager>();
    manager->playerBackgroundRenderer = room;
    manager->backgroundMoss = GameObject::Create("Moss");
    std::vector<GameObject*> pieces;
    for (const char* n : {"Reef", "Cave", "Wreck"}) {
        pieces.push_back(GameObject::Create(n));
        manager->background3DList.emplace_back(pieces.back());
    }
    auto look = engine::Material::Create("Unlit", "Ocean");
    GameObject* ocean = RoomBackground("Ocean", look);

    // The piece number and moss flag to pass in, and the active state then expected of each of the
    // three pieces, in list order.
    struct Case {
        int piece;
        bool moss;
        std::vector<bool> shown;
    };
    // The cases run on one manager, so each must also undo the one before: the second has to hide
    // the Cave that the first showed. Both 666 and 7 show nothing, but only 7, which is outside
    // the list of three, is reported.
    const Case cases[] = {
        {1, false, {false, true, false}},
        {game::BackgroundManager::No3DBackground, true, {false, false, false}},
        {0, true, {true, false, false}},
        {666, false, {false, false, false}},
        {7, false, {false, false, false}},  // no such piece: none, with a warning
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the warning counts separate.
        engine::LogCapture log;
        manager->SetNewBackground(ocean, c.moss, c.piece);
        for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->activeSelf(), c.shown[i]) << c.piece << " piece " << i;
        EXPECT_EQ(manager->backgroundMoss->activeSelf(), c.moss);
        EXPECT_EQ(manager->CheckCurrentBackgroundIsMoss(), c.moss);
        EXPECT_EQ(manager->GetCurrentBackground(), ocean);
        EXPECT_EQ(room->sharedMaterial(), look);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.piece == 7 ? 1 : 0) << c.piece;
    }
    // A background without a picture leaves the room's look alone.
    engine::LogCapture log;
    // This object has no children, so there is no picture to find; the room must keep the material
    // from the earlier cases.
    manager->SetNewBackground(GameObject::Create("Bare"), false, 666);
    EXPECT_EQ(room->sharedMaterial(), look);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no picture to show"));
}

TEST(BackgroundSlice, ThePlanePassesThroughTheObjectAndFacesItsUpAxis) {
    auto* go = GameObject::Create("Cut");
    // A 90 degree turn about x carries the up axis (0, 1, 0) to (0, 0, 1), so the plane lies at z
    // = 3.
    go->transform()->SetPositionAndRotation(Vector3(1, 2, 3), engine::Quaternion::Euler(90, 0, 0));
    const engine::Plane plane = go->AddComponent<game::BackgroundSlice>()->GetSlicePlane();
    EXPECT_NEAR(plane.GetDistanceToPoint(Vector3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(plane.normal.z, 1.0f, 1e-5f) << "up turned 90 degrees about x faces +z";
    // With the normal along +z only z matters: 4 - 3 = 1, on the positive side. The changed x and
    // y must have no effect.
    EXPECT_NEAR(plane.GetDistanceToPoint(Vector3(5, -4, 4)), 1.0f, 1e-5f);
}

}  // namespace
