// Placement in a real tank: the wall clamp, the floor tilt limit, plants on their origin and rocks
// on their collider, arrow turns (kept while dragging, one step per press however many placements
// ran), confirm and cancel for new purchases and for edits, one-finger drags only, the delayed save.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/interaction/EditObject.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/ShopEconomy.h"
#include "tests/game/interaction/ShopTestKit.h"

using engine::Vector3;
using game::InAquariumPlacementController;

namespace {

// Gives each test its own shop world with a tank and 200 in money. A test starts a placement with
// Start, moves the copy with DragTo or presses the arrows through the interface's actions, then
// confirms or cancels and looks at the tank, the money and the windows.
class Placement : public ::testing::Test {
protected:
    shoptest::World w;

    // The charging tests measure against this balance: a confirmed price of 8 must leave 192, and
    // a cancel or an edit must leave 200.
    void SetUp() override { game::SavedValueBetweenScenes::SetMoney(200); }

    // With edited left null this is a new purchase. Passing an object already in the tank makes it
    // a move of that object, which is then held until confirm or cancel.
    engine::GameObject* Start(const char* id, int price = 10, game::GrabItem* edited = nullptr) {
        w.placement->StartPlacement(price, shoptest::Item(id), w.tank, 0.0f, edited);
        return w.placement->SpawnedObject();
    }
    // The copy's turn about its own up axis, degrees in (-180, 180].
    static float Yaw(engine::GameObject* copy) {
        const engine::Transform* t = copy->transform();
        const Vector3 tilt = t->up();
        // Takes out the lean that a sloping floor gives the copy. Without it the forward vector
        // would have a vertical part and the heading would be off on a slope.
        const engine::Quaternion untilt = engine::Quaternion::FromToRotation(tilt, Vector3::up());
        const Vector3 f = untilt * t->forward();
        // With x first and z second, 0 is along +z and 90 along +x. A forward of (0.866, 0, 0.5)
        // gives atan2(0.866, 0.5), about 1.047 radians, times 57.29578 for 60 degrees.
        return std::atan2(f.x, f.z) * 57.29578f;
    }
    // One finger dragged from the copy's screen position to the screen point over `to`.
    void DragTo(const Vector3& to, int frames = 6) {
        // Read afresh for every drag, since the finger has to come down on the copy wherever the
        // last drag left it.
        const engine::Vector2 from = w.ScreenOver(w.placement->SpawnedObject()->transform()->position());
        w.script->Next().Drag(0, from, w.ScreenOver(to), frames);
        // Six steps run nine frames; the extra ones leave room for the touch to begin and to lift.
        w.Run(frames + 3);
    }
};

TEST_F(Placement, StartShowsTheCopyOutlinedInThePlacementViewAndHidesTheInterface) {
    // The shop is opened first so that its closing can be seen; a window that was never open would
    // pass the later check for nothing.
    w.shop->UseInventory();
    ASSERT_TRUE(game::GuiInventory::isInventoryOpen);
    engine::GameObject* copy = Start("stone_small_round_gray");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(w.placement->enabled());
    EXPECT_FALSE(w.window->activeSelf()) << "placement closes the shop";
    EXPECT_FALSE(w.hud->activeSelf());
    EXPECT_TRUE(w.view->activeSelf());
    EXPECT_TRUE(w.ui->gameObject()->activeSelf());
    EXPECT_FALSE(game::PlayerExactLook::canMakeOhterActions);
    engine::Outline* outline = engine::Outline::shown();
    ASSERT_NE(outline, nullptr);
    // The outline may sit on a child of the copy, so the test asks for descent and not for the
    // same object.
    EXPECT_TRUE(outline->transform()->IsChildOf(copy->transform()));
    EXPECT_EQ(outline->color(), engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(outline->width(), 4.0f);
    auto* grab = copy->GetComponentInChildren<game::GrabItem>();
    EXPECT_FLOAT_EQ(grab->itemCost, 10.0f) << "the copy knows its price";
}

TEST_F(Placement, DraggedTowardsEachWallStopsWhereItsHalfSizeTouchesTheTankBox) {
    engine::GameObject* copy = Start("stone_medium_light_gray");
    const auto* box = w.tank->AquariumCollider();
    const Vector3 c = w.tank->transform()->position();
    // The collider's size is local, so it is multiplied by the world scale to compare with world
    // positions.
    const Vector3 s = Vector3::Scale(box->size(), box->transform()->lossyScale());
    // Extents are already half sizes. The copy's centre therefore stops at the wall less this
    // amount: with a tank 0.6 wide centred on 0 and a half size of 0.05, that is 0.3 - 0.05 =
    // 0.25.
    const Vector3 half = copy->GetComponentInChildren<engine::MeshRenderer>()->bounds().extents;
    // checkX picks the axis that is compared. The 0 given for the other axis only fills the field
    // and is never tested.
    struct Case { Vector3 towards; float expectX, expectZ; bool checkX; };
    const Case cases[] = {
        {{2, 0, 0}, c.x + s.x / 2 - half.x, 0, true},
        {{-2, 0, 0}, c.x - s.x / 2 + half.x, 0, true},
        {{0, 0, 2}, 0, c.z + s.z / 2 - half.z, false},
        {{0, 0, -2}, 0, c.z - s.z / 2 + half.z, false},
    };
    for (const Case& k : cases) {
        // Aims two units from the tank's centre, so it is the clamp and not the finger that sets
        // the final position.
        DragTo(c + k.towards);
        const Vector3 p = copy->transform()->position();
        if (k.checkX) EXPECT_NEAR(p.x, k.expectX, 1e-3f) << "towards " << k.towards.x;
        else EXPECT_NEAR(p.z, k.expectZ, 1e-3f) << "towards " << k.towards.z;
        // Back to the centre, so that each wall is approached from the same place and not from the
        // wall before.
        DragTo(c);
    }
}

TEST_F(Placement, SlopesTiltTheObjectAtMostFifteenDegrees) {
    struct Case { float slope, tilt; };
    // The expected tilt is the smaller of the slope and 15. The 25 degree case meets the limit,
    // while 10 and 0 show that gentler floors are followed exactly and not pushed to a fixed tilt.
    for (const Case k : {Case{25.0f, 15.0f}, Case{10.0f, 10.0f}, Case{0.0f, 0.0f}}) {
        auto* ramp = engine::GameObject::Create("Ramp");
        ramp->SetLayer(game::Layer::AquariumBackground);
        ramp->transform()->SetPositionAndRotation(w.tank->transform()->position() + Vector3(0, 0.15f, 0),
                                                  engine::Quaternion::Euler(0, 0, k.slope));
        ramp->AddComponent<engine::BoxCollider>(Vector3(0.3f, 0.01f, 0.2f));
        // A frame passes between adding the ramp and starting the placement, so the copy meets a
        // ramp that is already in the world.
        w.Run(1);
        engine::GameObject* copy = Start("shell_flat");
        EXPECT_NEAR(Vector3::Angle(copy->transform()->up(), Vector3::up()), k.tilt, 0.05f) << "slope " << k.slope;
        // Applies the limit straight to the ramp's own up axis, so a failure here points to the
        // rule and a failure above alone points to how the placement uses it.
        EXPECT_NEAR(Vector3::Angle(InAquariumPlacementController::LimitedUp(ramp->transform()->up()), Vector3::up()), k.tilt, 0.05f);
        // The copy goes before the ramp it stands on, and both are gone before the next slope, so
        // no case rests on an earlier ramp.
        w.placement->CancelPlacement();
        engine::DestroyImmediate(ramp);
        w.Run(1);
    }
}

TEST_F(Placement, PlantsStandOnTheirOriginRocksOnTheirColliderBottom) {
    const Vector3 c = w.tank->transform()->position();
    const float floor = scenetest::SoilHeightBelow(c + Vector3(0, 0.3f, 0));
    // Stops the test when no believable floor was found, since both height checks below compare
    // with this value.
    ASSERT_GT(floor, -100.0f);
    engine::GameObject* plant = Start("plant_vallisneria");
    EXPECT_NEAR(plant->transform()->position().y, floor, 2e-3f);
    w.placement->CancelPlacement();
    w.Run(1);
    engine::GameObject* rock = Start("stone_small_round_gray");
    auto* collider = rock->GetComponentInChildren<engine::Collider>();
    // A rock is measured by the lowest point of its collider. One whose origin lies at its centre
    // would sink in by half its height if it were placed by its origin as the plant is.
    EXPECT_NEAR(collider->bounds().min().y, floor, 2e-3f);
}

TEST_F(Placement, ArrowsTurnThirtyDegreesAPressAfterManyPlacementsAndTheTurnSurvivesADrag) {
    // Leaves three finished placements behind. If each had kept its arrow handler, four handlers
    // would answer one press and could turn the copy 120 degrees in place of 30.
    for (int i = 0; i < 3; ++i) {
        Start("stone_small_round_gray");
        w.placement->CancelPlacement();
        w.Run(1);
    }
    engine::GameObject* copy = Start("stone_small_round_gray");
    w.ui->OnRightArrowClicked.Invoke();
    w.ui->OnRightArrowClicked.Invoke();
    EXPECT_NEAR(Yaw(copy), 60.0f, 0.1f);
    w.ui->OnLeftArrowClicked.Invoke();
    EXPECT_NEAR(Yaw(copy), 30.0f, 0.1f);
    // Brings the turn back to 60, a value the drag could not produce by resetting the copy to 0.
    w.ui->OnRightArrowClicked.Invoke();
    DragTo(w.tank->transform()->position() + Vector3(0.05f, 0, 0.03f));
    // Proves that the drag took hold; otherwise the unchanged turn below would say nothing.
    EXPECT_GT(copy->transform()->position().x, w.tank->transform()->position().x + 0.01f) << "the drag moved it";
    EXPECT_NEAR(Yaw(copy), 60.0f, 0.1f) << "a drag keeps the player's turn";
}

TEST_F(Placement, CancellingANewPurchaseCostsNothingAndReopensTheShop) {
    engine::GameObject* copy = Start("stone_small_round_gray", 8);
    // A Ref reads as empty once its object is destroyed, where the plain pointer would be left
    // dangling.
    engine::Ref<engine::GameObject> copyRef = copy;
    w.ui->OnCancelButtonClicked.Invoke();
    w.Run(1);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(game::ShopEconomy::Balance(), 200);
    EXPECT_TRUE(w.window->activeSelf()) << "the shop reopens for the next purchase";
    EXPECT_TRUE(w.hud->activeSelf());
    EXPECT_FALSE(w.view->activeSelf());
    EXPECT_FALSE(w.ui->gameObject()->activeSelf());
    EXPECT_FALSE(w.placement->enabled());
    EXPECT_EQ(engine::Outline::shown(), nullptr);
    EXPECT_TRUE(w.ui->OnConfirmButtonClicked.empty()) << "the handlers go with the placement";
    EXPECT_TRUE(w.ui->OnRightArrowClicked.empty());
}

TEST_F(Placement, ConfirmingChargesOnceRegistersTheObjectAndSavesASecondLater) {
    // The save is watched through an Info message, so capturing has to begin before the confirm.
    engine::LogCapture log;
    engine::GameObject* copy = Start("stone_small_round_gray", 8);
    DragTo(w.tank->transform()->position() + Vector3(0.04f, 0, 0.02f));
    // Taken after the drag, so it is the position the confirm must keep.
    const Vector3 placedAt = copy->transform()->position();
    w.ui->OnConfirmButtonClicked.Invoke();
    EXPECT_EQ(game::ShopEconomy::Balance(), 192);
    auto* grab = copy->GetComponentInChildren<game::GrabItem>();
    const auto& placed = w.tank->IsAquariumEmpty()->_grabItemsList;
    // Asserted because the next check reads the first entry, which an empty list doesn't have.
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].get(), grab);
    EXPECT_TRUE(copy->transform()->IsChildOf(w.tank->transform()));
    EXPECT_EQ(grab->gameObject()->layer(), game::Layer::AquariumItem);
    EXPECT_FALSE(copy->GetComponentInChildren<engine::Rigidbody>()->isKinematic()) << "a rock falls and settles under physics";
    // No frame has run since the confirm, so physics has not yet moved the rock and the position
    // can be compared exactly.
    EXPECT_NEAR(Vector3::Distance(copy->transform()->position(), placedAt), 0.0f, 1e-4f);
    EXPECT_TRUE(w.window->activeSelf());

    // 0.9 seconds and then 0.2 more put the save between 0.9 and 1.1 seconds after the confirm.
    w.RunSeconds(0.9f);
    EXPECT_FALSE(log.Has(engine::LogLevel::Info, "aquarium manager null")) << "no save yet";
    w.RunSeconds(0.2f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "aquarium manager null")) << "the save ran a second after";
    // The balance is read again after the save to show that the delayed step doesn't charge a
    // second time.
    EXPECT_EQ(game::ShopEconomy::Balance(), 192);
}

TEST_F(Placement, PlantsStayFixedAndStartGrowingWhenConfirmed) {
    engine::GameObject* copy = Start("plant_vallisneria");
    w.ui->OnConfirmButtonClicked.Invoke();
    // A kinematic body isn't moved by gravity or contacts, so the plant keeps its place, unlike a
    // confirmed rock.
    EXPECT_TRUE(copy->GetComponentInChildren<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(w.tank->IsAquariumEmpty()->PlantsCount(), 1);
}

TEST_F(Placement, EditingChargesNothingReplacesTheObjectAndLeavesTheShopShut) {
    game::GrabItem* old = scenetest::PlaceItem(w.tank, "stone_small_round_gray", Vector3(0.05f, 0.05f, 0));
    w.Run(1);
    // The grab component sits below a holder object. The holder is what must disappear, so the
    // reference follows that and not the component's own object.
    engine::Ref<engine::GameObject> oldHolder = old->transform()->parent()->gameObject();
    engine::GameObject* copy = Start("stone_small_round_gray", 8, old);
    // The edited object stays in the tank during the move but is frozen and locked, so it can't
    // roll off while its copy is being placed.
    EXPECT_TRUE(old->itemRigidbody->isKinematic());
    EXPECT_TRUE(old->IsKinematicCheckLocked());
    w.ui->OnConfirmButtonClicked.Invoke();
    w.Run(1);
    // A price of 8 was passed in, so an untouched balance shows that an edit ignores it.
    EXPECT_EQ(game::ShopEconomy::Balance(), 200);
    EXPECT_FALSE(oldHolder);
    // One entry means a true replacement: two would mean that the old object stayed listed, none
    // that the copy was never added.
    ASSERT_EQ(w.tank->IsAquariumEmpty()->_grabItemsList.size(), 1u);
    EXPECT_EQ(w.tank->IsAquariumEmpty()->_grabItemsList[0].get(), copy->GetComponentInChildren<game::GrabItem>());
    EXPECT_FALSE(w.window->activeSelf());
}

TEST_F(Placement, CancellingAnEditRestoresTheEditedObject) {
    game::GrabItem* old = scenetest::PlaceItem(w.tank, "stone_small_round_gray", Vector3(0.05f, 0.05f, 0));
    w.Run(1);
    // Noted before the placement starts, because starting it swaps the material and the cancel
    // must bring this very one back.
    const engine::MaterialPtr own = old->renderer->sharedMaterial();
    // Set before Start, which is the moment the edited object takes on this material.
    w.placement->transparencyMat = engine::Material::Create("Lit/Transparent", "SeeThrough");
    Start("stone_small_round_gray", 8, old);
    EXPECT_EQ(old->renderer->sharedMaterial(), w.placement->transparencyMat);
    w.ui->OnCancelButtonClicked.Invoke();
    EXPECT_EQ(old->renderer->sharedMaterial(), own);
    EXPECT_FALSE(old->IsKinematicCheckLocked());
    EXPECT_FALSE(old->itemRigidbody->isKinematic());
    EXPECT_EQ(w.tank->IsAquariumEmpty()->_grabItemsList.size(), 1u);
    EXPECT_FALSE(w.window->activeSelf());
}

TEST_F(Placement, TheInspectorsMoveButtonPicksTheObjectUpAtItsOwnSizeAndRoundedCost) {
    engine::GameObject* inspectorObject = engine::GameObject::Create("Inspector");
    auto* inspector = inspectorObject->AddComponent<game::InspectorGuiManager>();
    auto* move = inspectorObject->AddComponent<game::EditObject>();
    move->inspectorGuiManager = inspector;
    game::GrabItem* rock = scenetest::PlaceItem(w.tank, "stone_small_round_gray", Vector3(0.05f, 0.05f, 0));
    w.Run(1);
    struct Case {
        float scale, cost;
        int charged;  // what placement would take for it: the cost rounded, halves to even
    };
    // The two costs are both halves but go opposite ways: 12.5 down to 12 and 13.5 up to 14.
    // Rounding halves up would give 13 for the first, and cutting off the fraction would give 13
    // for the second.
    for (const Case& c : {Case{1.4f, 12.5f, 12}, Case{0.7f, 13.5f, 14}}) {
        SCOPED_TRACE(c.scale);
        rock->transform()->SetLocalScale(Vector3(c.scale, c.scale, c.scale));
        rock->SetNewCost(c.cost);
        // Edit takes no argument, so the rock has to be open in the inspector first for the move
        // to know its object.
        rock->GetComponent<game::InspectItem>()->InspectorEvent();
        ASSERT_TRUE(game::InspectItem::isNowInspectorOpen);
        move->Edit();
        EXPECT_FALSE(game::InspectItem::isNowInspectorOpen) << "moving closes the inspector";
        engine::GameObject* copy = w.placement->SpawnedObject();
        ASSERT_NE(copy, nullptr);
        auto* grab = copy->GetComponentInChildren<game::GrabItem>();
        // The size is read from the object with the grab component, which need not be the copy's
        // top object.
        EXPECT_FLOAT_EQ(grab->transform()->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(grab->transform()->localScale().y, c.scale);
        EXPECT_EQ(w.placement->_placedElementCost, c.charged);
        // Cancelling ends the move, so the next case can pick up the same rock again.
        w.ui->OnCancelButtonClicked.Invoke();
        w.Run(1);
        EXPECT_FLOAT_EQ(rock->transform()->localScale().x, c.scale) << "a cancelled move keeps the size";
    }
}

TEST_F(Placement, OnlyASingleFingerDrags) {
    engine::GameObject* copy = Start("stone_small_round_gray");
    const Vector3 before = copy->transform()->position();
    const engine::Vector2 from = w.ScreenOver(before);
    const engine::Vector2 to = w.ScreenOver(before + Vector3(0.08f, 0, 0));
    // Both fingers land in the same frame, so there is no moment when the first one is alone and
    // could start a drag.
    w.script->Next().TouchBegin(0, from).TouchBegin(1, from + engine::Vector2(200, 0));
    w.Run(1);
    for (int i = 1; i <= 5; ++i) {
        // The first finger goes from the copy to a spot 0.08 away in five equal steps. Alone it
        // would be an ordinary drag, so the second finger is the only reason for the copy to stay.
        w.script->Next().TouchMove(0, from + (to - from) * (i / 5.0f)).TouchMove(1, to + engine::Vector2(200, 0));
        w.Run(1);
    }
    EXPECT_FALSE(w.placement->_dragInProgress);
    EXPECT_NEAR(Vector3::Distance(copy->transform()->position(), before), 0.0f, 1e-4f);
}

}  // namespace
