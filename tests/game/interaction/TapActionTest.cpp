// World taps: the pointer over the interface, the layer masks, receivers by name, the key action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/game/interaction/CameraRigKit.h"
#include "game/aquarium/GameLayers.h"

namespace {

using camtest::Rig;
using camtest::Vector3;
using game::PlayerExactLook;

// Counts the actions it receives by name.
struct Receiver : engine::Component {
    // Names are kept in order of arrival, so a test can check which action came as well as how
    // many.
    std::vector<std::string> got;
    Receiver() {
        RegisterMessage("EventStart", [this] { got.push_back("EventStart"); });
        RegisterMessage("InspectorEvent", [this] { got.push_back("InspectorEvent"); });
    }
};

// A 0.2 box straight in front of the camera (the screen centre looks at the origin).
Receiver* BoxAt(const Vector3& position, int layer, const char* name = "Box") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::BoxCollider>(Vector3(0.2f, 0.2f, 0.2f));
    return go->AddComponent<Receiver>();
}

// Half of a 1280 by 720 screen.
const engine::Vector2 kCentre{640, 360};

class TapActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With this range a box at the origin is within reach, while the one placed at z 6 in the
        // range test is not.
        rig.look->range = 3.0f;
        rig.Run(1);
    }
    // A tap at the centre: the finger is down this frame when the ray is cast.
    void TapAndCast(const char* action, uint32_t mask = 0) {
        rig.script->Next().TouchBegin(0, kCentre);
        rig.Run(1);
        // The ray is cast by a direct call, so the test picks the action name and the mask itself.
        rig.look->CreateRaycast(action, mask);
        rig.script->Next().TouchEnd(0, kCentre);
        // The release is played out here so that the next tap in a loop starts with no finger
        // down.
        rig.Run(2);
    }
    Rig rig;
};

TEST_F(TapActionTest, TapSendsTheActionToTheHitObject) {
    Receiver* box = BoxAt({0, 0, 0}, game::Layer::AquariumItem);
    TapAndCast("InspectorEvent");
    EXPECT_EQ(box->got, std::vector<std::string>{"InspectorEvent"});
}

TEST_F(TapActionTest, MasksDecideWhatTheRayCanHit) {
    struct Case {
        int layer;
        uint32_t mask;  // 0: the default masks
        bool hit;
    };
    const uint32_t water = engine::LayerMask::GetMask({"Water"});
    // A given mask takes the place of the default ones: with the water mask the Default layer is
    // no longer hit, though it is with mask 0. AquariumItem is hit in both cases.
    const Case cases[] = {
        {engine::Layer::Default, 0, true},
        {game::Layer::AquariumItem, 0, true},
        {game::Layer::BaseItem, 0, true},
        {game::Layer::AquariumBackground, 0, true},
        {engine::Layer::Water, 0, false},
        {engine::Layer::Water, water, true},
        {game::Layer::AquariumItem, water, true},  // a given mask always adds "AquariumItem"
        {engine::Layer::Default, water, false},
    };
    for (const Case& c : cases) {
        Receiver* box = BoxAt({0, 0, 0}, c.layer);
        TapAndCast("EventStart", c.mask);
        EXPECT_EQ(box->got.size(), c.hit ? 1u : 0u) << "layer " << c.layer << " mask " << c.mask;
        // The boxes share one position, so this one must be gone at once or it could take the next
        // case's ray.
        engine::DestroyImmediate(box->gameObject());
    }
}

TEST_F(TapActionTest, ScraperCastsAgainstTheWaterLayer) {
    // The default masks leave Water out, as the table above shows, so a hit here proves that the
    // scraper ray brings its own mask. It also picks the action name itself.
    Receiver* background = BoxAt({0, 0, 0}, engine::Layer::Water);
    rig.script->Next().TouchBegin(0, kCentre);
    rig.Run(1);
    rig.look->CreateScraperRayCast();
    EXPECT_EQ(background->got, std::vector<std::string>{"EventStart"});
}

TEST_F(TapActionTest, ObjectOutOfRangeOrWithoutHandlerIsIgnored) {
    // The layer is one the default masks accept, which leaves distance as the reason nothing
    // arrives.
    Receiver* far = BoxAt({0, 0, 6.0f}, engine::Layer::Default, "Far");
    TapAndCast("InspectorEvent");
    EXPECT_TRUE(far->got.empty());

    // This object has a collider but no Receiver. The ray hits it and finds nobody to take the
    // action, which must not be logged as an error.
    engine::GameObject* mute = engine::GameObject::Create("Mute");
    mute->AddComponent<engine::BoxCollider>(Vector3(0.2f, 0.2f, 0.2f));
    engine::LogCapture log;
    TapAndCast("InspectorEvent");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TapActionTest, BodyObjectReceivesForItsChildCollider) {
    engine::GameObject* body = engine::GameObject::Create("Body");
    // Kinematic, so gravity does not pull the body out of the ray while frames run.
    body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* receiver = body->AddComponent<Receiver>();
    // The collider is on the child and the receiver on the parent with the Rigidbody, so the
    // action has to go to the body that owns the collider.
    engine::GameObject* part = engine::GameObject::Create("Part", body->transform());
    part->AddComponent<engine::BoxCollider>(Vector3(0.2f, 0.2f, 0.2f));
    TapAndCast("InspectorEvent");
    EXPECT_EQ(receiver->got, std::vector<std::string>{"InspectorEvent"});
}

TEST_F(TapActionTest, PointerOverTheInterfaceNeverReachesTheWorld) {
    // The box stands where the other tests hit it, so an empty list means the interface stopped
    // the ray.
    Receiver* box = BoxAt({0, 0, 0}, game::Layer::AquariumItem);
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Canvas");
    engine::Image* button = engine::UiFactory::CreateImage("Button", canvas->transform());
    // Large enough to cover the screen centre while (20, 20) stays outside, which gives one point
    // for each answer of IsPointerOverUI.
    button->rectTransform()->SetSizeDelta({400, 400});
    rig.Run(1);
    EXPECT_TRUE(rig.look->IsPointerOverUI({kCentre.x, kCentre.y, 0}));
    EXPECT_FALSE(rig.look->IsPointerOverUI({20, 20, 0}));

    engine::LogCapture log;
    TapAndCast("InspectorEvent");
    EXPECT_TRUE(box->got.empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Skipping raycast, detected pointer over UI"));
}

TEST_F(TapActionTest, NothingIsSentWhileActionsAreBlocked) {
    Receiver* box = BoxAt({0, 0, 0}, game::Layer::AquariumItem);
    // Box, layer and tap are the same as in the first test; this flag is the one difference, so it
    // must be what stops the action.
    PlayerExactLook::canMakeOhterActions = false;
    TapAndCast("InspectorEvent");
    EXPECT_TRUE(box->got.empty());
}

TEST_F(TapActionTest, ChooseKeyFiresEventStartAtTheMouse) {
    Receiver* box = BoxAt({0, 0, 0}, engine::Layer::Default);
    rig.look->chooseKeyCode = static_cast<int>(engine::KeyCode::E);
    // No button is pressed. The mouse is moved to the centre because the key action casts from the
    // mouse position.
    rig.script->Next().MouseMove(kCentre);
    rig.Run(1);
    rig.script->Next().KeyPress(engine::KeyCode::E);
    rig.Run(2);
    EXPECT_EQ(box->got, std::vector<std::string>{"EventStart"});

    // Not while actions are blocked.
    PlayerExactLook::canMakeOhterActions = false;
    rig.script->Next().KeyPress(engine::KeyCode::E);
    rig.Run(2);
    // The one entry is from the first key press; the second added nothing.
    EXPECT_EQ(box->got.size(), 1u);
}

}  // namespace
