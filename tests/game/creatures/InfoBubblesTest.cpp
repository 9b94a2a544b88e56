// The info bubbles over fish and plants: the priority order, the bubbles a refresh builds from the
// content's look, the click, facing the camera, the urgent look of a creature about to die, and that
// a plant never shows a fish's needs.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/InfoBubbleEntry.h"
#include "game/creatures/InfoBubbleIcons.h"
#include "game/creatures/InfoBubblesCanvas.h"
#include "game/creatures/InfoBubblesTemplates.h"
#include "game/creatures/PlantManager.h"
#include "game/data/GameData.h"
#include "game/data/PlantScriptable.h"
#include "tests/game/creatures/CreatureRig.h"
#include "tests/game/creatures/PlantRig.h"

namespace game {
namespace {

using testing::FrameDriver;
using testing::TankRig;
using Type = InfoBubblesSystemSO::InfoBubbleType;
using Types = std::vector<Type>;

// Takes pointers to members, so a case names just the flags it needs and the others keep their
// defaults.
InfoBubbleFlags Flags(std::initializer_list<bool InfoBubbleFlags::*> set) {
    InfoBubbleFlags f;
    for (auto member : set) f.*member = true;
    return f;
}

// Each tier hides those after it: death stands alone, then oxygen, temperature and hunger in that
// order, then level-up, and last fish count, plants and decorations. Within the fatal and the
// growth tier several bubbles can show together.
TEST(InfoBubblePriorities, DeathThenFatalNeedsThenLevelUpThenTheRest) {
    using F = InfoBubbleFlags;
    struct Case {
        const char* what;
        InfoBubbleFlags flags;
        // Compared as a vector, so the order of the bubbles counts as well as their presence.
        Types shown;
    };
    // The second case shows the cut between tiers: six flags are set, but the two fatal ones
    // suppress the other four, level-up included.
    const Case cases[] = {
        {"a dead, starving fish", Flags({&F::dead, &F::hungry, &F::noOxygen, &F::invalidPlants}), {Type::Death}},
        {"hungry without a filter, everything else wrong too",
         Flags({&F::hungry, &F::noOxygen, &F::invalidPlants, &F::invalidDecorations, &F::invalidFishCount,
                &F::awaitingLevelUp}),
         {Type::InvalidOxygen, Type::InvalidHunger}},
        {"all three fatal ones", Flags({&F::hungry, &F::invalidTemperature, &F::noOxygen}),
         {Type::InvalidOxygen, Type::InvalidTemperature, Type::InvalidHunger}},
        {"too warm only", Flags({&F::invalidTemperature}), {Type::InvalidTemperature}},
        {"awaiting level-up with too few plants", Flags({&F::awaitingLevelUp, &F::invalidPlants}), {Type::AwaitingLevelUp}},
        {"the three that slow growth", Flags({&F::invalidDecorations, &F::invalidPlants, &F::invalidFishCount}),
         {Type::InvalidFish, Type::InvalidPlants, Type::InvalidDecorations}},
        {"decorations only", Flags({&F::invalidDecorations}), {Type::InvalidDecorations}},
        {"nothing wrong", InfoBubbleFlags{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(InfoBubblesCanvas::BubblesFor(c.flags), c.shown) << c.what;
}

TEST(InfoBubbleContent, EveryTypeHasADefinitionWithAPaintedIcon) {
    const InfoBubblesSystemSO& look = GameData::Shared().InfoBubbles();
    EXPECT_NE(InfoBubbleIcons::Sprite(look.InfoBubbleIcon()), nullptr) << look.InfoBubbleIcon();
    // Types are numbered from 1, so the loop includes TypeCount itself. A type without a
    // definition stops the test at ASSERT_NE, before the null pointer is read.
    for (int v = 1; v <= InfoBubblesSystemSO::TypeCount; ++v) {
        const auto* d = look.GetInfoBubbleDefinition(static_cast<Type>(v));
        ASSERT_NE(d, nullptr) << v;
        EXPECT_NE(InfoBubbleIcons::Sprite(d->BubbleIcon()), nullptr) << d->BubbleIcon();
    }
    // An unknown name gives null, which is what makes the non-null checks above meaningful.
    EXPECT_EQ(InfoBubbleIcons::Sprite("no-such-icon"), nullptr);
}

// Fish and plants with the game's bubble templates, in a tank seen by a camera.
class InfoBubbleScene : public ::testing::Test {
protected:
    // Templates are registered before the tank and its creatures are made. The camera carries the
    // MainCamera tag because the canvases turn towards the main camera, and it stands off-centre
    // so that facing it takes a real turn.
    void SetUp() override {
        InfoBubblesTemplates::RegisterAll(GameData::Shared().InfoBubbles());
        species = testing::MakeSpecies(0);
        testing::RegisterRigTemplates({species.get()});
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.3f, 0.4f, -1.0f});
        cam->AddComponent<engine::Camera>();
        rig = TankRig::Create(1);
        rig.AddFilterAndHeater();
        frames.Frames(1);
        rig.SizeTally();
    }
    // Registration outlives a single test, so it is undone here to give the next one a fresh
    // start.
    void TearDown() override { InfoBubblesTemplates::UnregisterAll(); }
    // Sets the food level after the fish has been added, replacing whatever it started with: 0 is
    // starving, 100 is full. The canvas refreshes about once a second, so the single frame here
    // does not promise up-to-date bubbles.
    SchoolChild* Fish(float hunger) {
        SchoolChild* fish = rig.AddFish(0, 1).front();
        fish->SetHungerLvl(hunger);
        frames.Frames(1);
        return fish;
    }

    // Owns the species that SetUp registers by raw pointer. Members are destroyed in reverse
    // order, so declared before the rig it outlives it.
    std::unique_ptr<FishScriptable> species;
    TankRig rig;
    FrameDriver frames;
};

// Each wait is 1.1 seconds, a little over the one-second refresh, so at least one rebuild falls
// within it. An empty fish in a tank without a filter must give two bubbles, which also lets their
// order be checked.
TEST_F(InfoBubbleScene, AFishsCanvasShowsItsBubblesInTheContentsColoursAndRebuildsEachSecond) {
    SchoolChild* fish = Fish(0.0f);
    rig.RemoveFilter();
    InfoBubblesCanvas* canvas = fish->InfoBubble();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Creature(), fish->transform());
    frames.Seconds(1.1f);
    EXPECT_EQ(canvas->ShownTypes(), (Types{Type::InvalidOxygen, Type::InvalidHunger}));

    const InfoBubblesSystemSO& look = GameData::Shared().InfoBubbles();
    for (const auto& ref : canvas->_infoBubbles) {
        const InfoBubbleEntry* entry = ref.get();
        ASSERT_NE(entry, nullptr);
        // The expected colour comes from the content, so recolouring a bubble there does not break
        // the test.
        EXPECT_EQ(entry->infoBubbleBg->color(), look.GetInfoBubbleDefinition(entry->Type())->BubbleColor());
        EXPECT_TRUE(entry->infoBubbleIcon->gameObject()->activeSelf());
        EXPECT_NE(entry->infoBubbleIcon->sprite(), nullptr);
    }
    // Left to right in creation order.
    const float x0 = canvas->_infoBubbles[0]->transform()->localPosition().x;
    const float x1 = canvas->_infoBubbles[1]->transform()->localPosition().x;
    EXPECT_LT(x0, x1);

    // Fed and given a filter: the next refresh replaces both bubbles, and the old ones are gone.
    fish->SetHungerLvl(100.0f);
    rig.AddFilterAndHeater();
    frames.Seconds(1.1f);
    EXPECT_EQ(canvas->ShownTypes(), Types{});
    EXPECT_EQ(canvas->transform()->childCount(), 0);
    EXPECT_FALSE(canvas->gameObject()->activeSelf()) << "nothing to show: the canvas sleeps";

    // Sold: the fish takes its canvas with it.
    engine::Ref<InfoBubblesCanvas> kept = canvas;
    // The Ref turns false once its object is destroyed, while the plain canvas pointer would
    // dangle. That is why the check after the destruction uses the Ref.
    engine::Destroy(fish->gameObject());
    frames.Frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(InfoBubbleScene, ATappedBubbleRunsTheClickActionAndTheCanvasFacesTheCamera) {
    SchoolChild* fish = Fish(100.0f);
    InfoBubblesCanvas* canvas = fish->InfoBubble();
    ASSERT_NE(canvas, nullptr);
    int clicks = 0;
    // The counter replaces the click action before PerformUpdate builds the bubble. Passing flags
    // directly avoids waiting for a refresh and gives this well-fed fish exactly one bubble, so
    // index 0 is the one to tap.
    canvas->Initialize([&clicks] { ++clicks; });
    canvas->PerformUpdate(Flags({&InfoBubbleFlags::awaitingLevelUp}));
    ASSERT_EQ(canvas->_infoBubbles.size(), 1u);
    canvas->_infoBubbles[0]->infoBubbleButton->onClick.Invoke();
    EXPECT_EQ(clicks, 1);

    frames.Frames(1);
    // Points from the camera to the canvas and on beyond it: the canvas's forward axis faces away
    // from the viewer. A dot product of 1 between unit vectors means the directions agree.
    const engine::Vector3 away =
        (canvas->transform()->position() - engine::Camera::main()->transform()->position()).normalized();
    EXPECT_NEAR(engine::Vector3::Dot(canvas->transform()->forward(), away), 1.0f, 1e-4f);
    // Above the fish, whatever the fish's own turn.
    EXPECT_GT(canvas->transform()->position().y, fish->transform()->position().y);
}

// Time to death is the remaining food plus the 600 s of starving. The full fish has 100 / 50 = 2
// hours, or 7200 + 600 = 7800 s, well over the hour; the other has 20 / 50 = 0.4 hours, or 1440 +
// 600 = 2040 s, and falls under 3600.
TEST_F(InfoBubbleScene, OnlyAFishWithLessThanAnHourLeftGetsTheUrgentLookAndSaysWhy) {
    // The species loses 50 food an hour of its 100 and dies 600 s after it runs out.
    SchoolChild* wellFed = Fish(100.0f);
    SchoolChild* nearlyEmpty = Fish(20.0f);  // 24 min of food + 10 min
    frames.Seconds(1.1f);
    EXPECT_FALSE(wellFed->InfoBubble()->IsUrgent());
    EXPECT_EQ(wellFed->InfoBubble()->ShownTypes(), Types{});
    // The time to death is optional, so it must be present before the next line dereferences it.
    ASSERT_TRUE(nearlyEmpty->SecondsToDeath().has_value());
    EXPECT_LT(*nearlyEmpty->SecondsToDeath(), 3600.0f);
    EXPECT_TRUE(nearlyEmpty->InfoBubble()->IsUrgent());
    // Still some food, but starving within the hour: its hunger bubble shows, ringed.
    EXPECT_EQ(nearlyEmpty->InfoBubble()->ShownTypes(), Types{Type::InvalidHunger});
    EXPECT_TRUE(nearlyEmpty->InfoBubble()->_infoBubbles[0]->urgentRing->gameObject()->activeSelf());
}

// The tank is made wrong in several ways at once, so a plant judged by a fish's needs would show
// an oxygen bubble as well. Only the temperature may appear.
TEST_F(InfoBubbleScene, APlantShowsOnlyItsTemperatureLevelUpAndDeath) {
    PlantScriptable plantSpecies;
    testing::SetUpWarmthPlant(plantSpecies);
    // No filter, no fish, no decorations, too warm.
    rig.RemoveFilter();
    rig.tank->SetCurrentTemperature(31.0f);
    PlantManager* plant = testing::PlacePlant(rig, plantSpecies);
    plant->EnablePlantGrow();
    frames.Seconds(1.5f);
    ASSERT_NE(plant->InfoBubble(), nullptr);
    EXPECT_EQ(plant->InfoBubble()->ShownTypes(), Types{Type::InvalidTemperature});
    EXPECT_TRUE(plant->InfoBubble()->IsUrgent()) << "70 s to live";
    // Killed directly instead of waiting for the heat to do it. After the next refresh death
    // replaces the temperature bubble, and the urgent look goes too, since it belongs to a
    // creature that is still alive.
    plant->DirectKillPlant();
    frames.Seconds(1.1f);
    EXPECT_EQ(plant->InfoBubble()->ShownTypes(), Types{Type::Death});
    EXPECT_FALSE(plant->InfoBubble()->IsUrgent());
}

}  // namespace
}  // namespace game
