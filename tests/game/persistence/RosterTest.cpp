// The tank roster and the purchase of a tank.
#include <gtest/gtest.h>

#include "PersistenceKit.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/aquarium/AquariumCostCard.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/BuyAquarium.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/NewAquariumsManager.h"
#include "game/aquarium/TankController.h"
#include "game/aquarium/WaterManager.h"
#include "game/data/AquariumSO.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Follows one purchase through the places that must agree on it: the returned object, the static
// bench references and the roster. A later purchase is refused while those bench references are
// still taken.
TEST(TankRoster, BuyingATankPutsItOnTheBenchAndFillsItsWaterLater) {
    persist_kit::Room room = persist_kit::BuildRoom();
    // Turning the bench by 30 degrees gives the rotation check something to find: with an unturned
    // bench, a tank left at its default rotation would pass too.
    room.benchSpot->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
    engine::GameObject* tank = room.factory->BuyNewAquariumFromShop(2);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->transform()->position(), room.benchSpot->transform()->position());
    EXPECT_EQ(tank->transform()->rotation(), room.benchSpot->transform()->rotation());
    EXPECT_EQ(DesignerBenchEMpty::DesignerAquarium.get(), tank);
    EXPECT_EQ(DesignerBenchEMpty::DesignerAquariumScript.get(), tank->GetComponent<TankController>());
    EXPECT_EQ(DesignerBenchEMpty::DesignerAquariumScript->AquariumSO()->aquariumId, 2);
    ASSERT_EQ(room.roster->GetAquariumList().size(), 1u);
    EXPECT_EQ(room.roster->GetAquariumList()[0].get(), tank);

    auto* water = tank->GetComponent<WaterManager>();
    // Steps of 5 ms bracket the delay of the water surface: it is still hidden after one frame
    // (0.005 s) and shown after three (0.015 s). A longer step could jump over the hidden state.
    engine::HeadlessRunner run(0.005f);
    run.RunFrames(1);
    EXPECT_FALSE(water->topOfAquariumTransform->gameObject()->activeSelf());
    run.RunFrames(2);  // 0.015 s
    EXPECT_TRUE(water->topOfAquariumTransform->gameObject()->activeSelf());
    EXPECT_EQ(water->topOfAquariumTransform->localPosition(), water->topOfAquariumFullTransform->localPosition());

    // The refusal shows as a null result, and the roster must stay at one entry, so a refused
    // purchase leaves no half-registered tank behind.
    EXPECT_EQ(room.factory->BuyNewAquariumFromShop(1), nullptr) << "one tank on the bench at a time";
    EXPECT_EQ(room.roster->GetAquariumList().size(), 1u);
}

TEST(TankRoster, BuyAquariumUsesTheScenesFactory) {
    // The returned room is not needed: the card is given no factory, so ShowNewAquarium has to
    // reach the one of this room by itself.
    persist_kit::BuildRoom();
    auto* card = engine::GameObject::Create("Tank item")->AddComponent<BuyAquarium>();
    card->numberOfBoughtAquarium = 3;
    card->ShowNewAquarium();
    // Stops the case here when no tank was made, because the next line goes through this
    // reference.
    ASSERT_TRUE(DesignerBenchEMpty::DesignerAquariumScript);
    EXPECT_EQ(DesignerBenchEMpty::DesignerAquariumScript->AquariumSO()->aquariumId, 3);
}

TEST(TankRoster, ListOperations) {
    persist_kit::Room room = persist_kit::BuildRoom();
    // Plain objects without a TankController are enough here, as the roster operations under test
    // work on the object references alone.
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    room.roster->AddAquariumToList(a);
    room.roster->AddAquariumToList(b);
    room.roster->RemoveAquariumFromList(a);
    ASSERT_EQ(room.roster->GetAquariumList().size(), 1u);
    // Removing the first of two entries closes the gap: B moves from index 1 to index 0.
    EXPECT_EQ(room.roster->GetAquariumList()[0].get(), b);
    room.roster->ResetAquariumList();
    EXPECT_TRUE(room.roster->GetAquariumList().empty());

    engine::GameObject* second = engine::GameObject::Create("Second roster");
    second->AddComponent<AquariumsManager>();
    // Only the destroy request is checked, since no frame runs after the second manager is added.
    // The static reference must still name the first manager, or users of it would be left with a
    // roster about to vanish.
    EXPECT_TRUE(second->IsDestroyRequested());
    EXPECT_EQ(AquariumsManager::aquariumsManager.get(), room.roster);
}

TEST(TankRoster, TankTypeWithoutTemplateCreatesNothing) {
    persist_kit::Room room = persist_kit::BuildRoom();
    LogCapture log;
    // Covers a negative number, a small number without a template and 1 << 30 (1073741824). The
    // three calls together must log three errors, and neither the roster nor the bench may be
    // touched.
    for (int type : {-1, 5, 1 << 30}) EXPECT_EQ(room.factory->BuyAquariumFromLoad(type), nullptr) << type;
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(room.roster->GetAquariumList().empty());
    EXPECT_FALSE(DesignerBenchEMpty::DesignerAquarium);
}

TEST(EditorSettings, SoilMaterialNumbersAndHands) {
    persist_kit::Room room = persist_kit::BuildRoom();
    AquariumEditorManager& editor = *room.editor;
    const auto& soils = persist_kit::SoilMaterials();
    // The number is the material's index in the settings, looked up by texture, and
    // GetMaterialByNumber is the way back. With two soils, 1 is the last valid index, and both 2
    // and -1 give null.
    EXPECT_EQ(editor.GetMaterialNumber(soils[1]->mainTexture()), 1);
    EXPECT_EQ(editor.GetMaterialByNumber(1), soils[1]);
    EXPECT_EQ(editor.GetMaterialByNumber(2), nullptr);
    EXPECT_EQ(editor.GetMaterialByNumber(-1), nullptr);
    LogCapture log;
    // A texture that belongs to no soil gives 0, which is also the number of the first soil. The
    // result alone can't tell a miss from a hit, so the log line is checked as well.
    EXPECT_EQ(editor.GetMaterialNumber(engine::Texture2D::Create(2, 2, false)), 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Can't find ground material"));

    // The state of the hands is static rather than kept per editor, so this first check relies on
    // hands that start free, and the sequence ends with them free again.
    EXPECT_TRUE(AquariumEditorManager::CheckIsEmptyHands());
    AquariumEditorManager::HandsNotFree();
    EXPECT_FALSE(AquariumEditorManager::CheckIsEmptyHands());
    AquariumEditorManager::FreeHands();
    EXPECT_TRUE(AquariumEditorManager::CheckIsEmptyHands());
    EXPECT_TRUE(AquariumEditorManager::CheckIsEmptySecoundHands());
    EXPECT_FALSE(editor.isInchANdFahrenheitEnabled);
}

TEST(AquariumCostCard, ShowsTheCostTruncatedWithADollar) {
    engine::GameObject* go = engine::GameObject::Create("Card");
    auto* label = go->AddComponent<engine::Text>();
    auto* card = go->AddComponent<AquariumCostCard>();
    card->cardCostText = label;
    struct Case {
        float cost;
        const char* text;
    };
    // The cost is cut toward zero, not rounded or floored: 149.99 gives 149 where rounding would
    // give 150, and -2.7 gives -2 where flooring would give -3.
    for (Case c : {Case{149.99f, "149$"}, Case{150.0f, "150$"}, Case{0.5f, "0$"}, Case{-2.7f, "-2$"}}) {
        card->SetCardCost(c.cost);
        EXPECT_EQ(label->text(), c.text) << c.cost;
    }
}

}  // namespace
}  // namespace game
