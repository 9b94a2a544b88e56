// Money and gems: spending versus earning (zero counts as spending), the floor at 0, the store read
// on every call, analytics after every change, the delta-label pool with its busy restart and the
// fade, the floating sale text, and the top-up paid frame after frame until the floor is reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/economy/EarndMoneyAnimation.h"
#include "game/economy/Gems.h"
#include "game/economy/Money.h"
#include "game/economy/MoneyOnExtraLevelCheck.h"
#include "game/economy/MoveAddedMoney.h"
#include "game/economy/MoveMoneyManager.h"
#include "game/services/AudioManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Reads the analytics file back as one entry per line, keeping only the text after the "event"
// key. The 8 is the length of that key with its quotes and colon, and every line is expected to
// contain it.
std::vector<std::string> Events(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("\"event\":");
        out.push_back(line.substr(at + 8));
    }
    return out;
}

// Builds a small HUD for each test: a pool of three delta labels, an audio manager without sounds,
// and the money and gems components. Only Money is connected to the pool and to a balance label.
class CurrencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so tests don't write into each other's analytics
        // file.
        dir = fs::path(::testing::TempDir()) / ("aq-currency-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run left behind; otherwise old events would show up in the
        // comparison.
        fs::remove_all(dir);
        fs::create_directories(dir);
        AnalyticsManager::Shared().Initialize(dir);

        engine::Canvas* canvas = engine::UiFactory::CreateCanvas("HUD");
        engine::GameObject* pool = engine::GameObject::Create("Pool", canvas->transform());
        labels = pool->AddComponent<MoveMoneyManager>();
        for (int i = 0; i < 3; ++i) {
            engine::Text* text = engine::UiFactory::CreateText("Delta" + std::to_string(i), pool->transform(), "");
            auto* delta = text->gameObject()->AddComponent<MoveAddedMoney>();
            delta->pointText = text;
            labels->moveAddedMoneyArray.emplace_back(delta);
            // Labels start inactive, which is the state a finished label returns to.
            text->gameObject()->SetActive(false);
        }
        engine::GameObject* sound = engine::GameObject::Create("AudioManager");
        audio = sound->AddComponent<AudioManager>();
        money = engine::GameObject::Create("Money")->AddComponent<Money>();
        money->moveMoneyManager = labels;
        money->moneyLabel = engine::UiFactory::CreateText("MoneyLabel", canvas->transform(), "");
        gems = engine::GameObject::Create("Gems")->AddComponent<Gems>();
        // Gives the new components one frame before the test body changes any balance.
        runner.RunFrames(1);
    }
    MoveAddedMoney* Label(int i) const { return labels->moveAddedMoneyArray[static_cast<size_t>(i)].get(); }
    std::string LabelText(int i) const { return Label(i)->pointText->text(); }

    fs::path dir;
    engine::HeadlessRunner runner;
    MoveMoneyManager* labels = nullptr;
    AudioManager* audio = nullptr;
    Money* money = nullptr;
    Gems* gems = nullptr;
};

TEST_F(CurrencyTest, AFreshPlayerHas200MoneyAndNoGems) {
    EXPECT_EQ(money->GetMoney(), 200);
    // The fallback is 200 as well, so this holds whether the key has been written or is still
    // absent.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LifetimeMoney", 200), 200);
    EXPECT_EQ(gems->GetMoney(), 0);
}

TEST_F(CurrencyTest, ChangesFollowSpendOrEarnRulesAndAreReadFromTheStoreEveryTime) {
    struct Case {
        const char* name;
        int balance, lifetime, amount;
        int wantBalance, wantLifetime;
        const char* label;
    };
    // The label shows the amount asked for, not the amount taken: spending 50 from 30 leaves 0 but
    // still reads "-50". In the last row 2147483600 + 100 would exceed the int range, so both
    // totals stop at 2147483647.
    const Case cases[] = {
        {"zero counts as spending", 120, 300, 0, 120, 300, "0"},
        {"spend within the balance", 120, 300, -20, 100, 300, "-20"},
        {"overspending floors at 0", 30, 300, -50, 0, 300, "-50"},
        {"a gain adds to both", 30, 300, 45, 75, 345, "+45"},
        {"no wrap past the largest value", 2147483600, 2147483600, 100, 2147483647, 2147483647, "+100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another screen (or a reset) wrote the store: the component must see it.
        engine::PlayerPrefs::SetInt("Money", c.balance);
        engine::PlayerPrefs::SetInt("LifetimeMoney", c.lifetime);
        money->AddMoney(c.amount, false);
        // The fallback of -1 is no expected result, so a key that was never written fails here.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Money", -1), c.wantBalance);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LifetimeMoney", -1), c.wantLifetime);
        EXPECT_EQ(money->moneyLabel->text(), std::to_string(c.wantBalance));
        EXPECT_EQ(LabelText(0), c.label);
        // No frames run in this loop, so the label would stay busy. Freeing it by hand lets the
        // next case use label 0 again instead of label 1.
        labels->moveAddedMoneyArray[0]->ResetValues();
        labels->moveAddedMoneyArray[0]->isWorking = false;
    }
}

TEST_F(CurrencyTest, OnlyGainsPlayTheSoundAndEveryChangeReportsBothTotals) {
    // The manager has no sound records here, so each attempt to play one leaves its warning.
    const std::string attempt = "Can't find GetMoney clip or audio source missing";
    engine::LogCapture log;
    // Zero and a loss come first, so the warning count must still be 0 after both.
    money->AddMoney(0, false);
    money->AddMoney(-5, true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    gems->AddGems(3, false);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, attempt));
    money->AddMoney(1, false);
    // Two attempts in all: the gem gain and the money gain of 1.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    // Each change writes two events, the current total and then the lifetime one, even when the
    // amount is zero. Money goes 200, 195, 196; its lifetime total ignores the loss and goes 200,
    // 200, 201.
    EXPECT_EQ(Events(dir / AnalyticsManager::FileName),
              (std::vector<std::string>{R"("player_money_now","value":200})", R"("player_money_lifetime","value":200})",
                                        R"("player_money_now","value":195})", R"("player_money_lifetime","value":200})",
                                        R"("player_pearl_now","value":3})", R"("player_pearl_lifetime","value":3})",
                                        R"("player_money_now","value":196})", R"("player_money_lifetime","value":201})"}));
}

// The flag suppresses only the label. The balance still rises from 200 to 210.
TEST_F(CurrencyTest, HiddenDeltaLabelForShopSellFlag) {
    money->AddMoney(10, true);
    EXPECT_FALSE(Label(0)->isWorking);
    EXPECT_FALSE(Label(0)->gameObject()->activeSelf());
    EXPECT_EQ(money->GetMoney(), 210);
}

TEST_F(CurrencyTest, AFourthChangeWithEveryLabelBusyRestartsTheFirstAndTheOthersCarryOn) {
    money->AddMoney(1, false);
    money->AddMoney(2, false);
    money->AddMoney(3, false);
    // Lets the three labels move and fade, so that a restart can be told from carrying on.
    runner.RunFrames(30);
    const float y1 = Label(1)->pointText->rectTransform()->anchoredPosition().y;
    const float a2 = Label(2)->pointText->color().a;
    // Without this, a label that had never moved would pass the comparisons below.
    ASSERT_LT(y1, 0.0f);
    money->AddMoney(-4, false);
    EXPECT_EQ(LabelText(0), "-4");
    EXPECT_EQ(LabelText(1), "+2");
    EXPECT_EQ(LabelText(2), "+3");
    // Restarted from the top at full alpha (its new fade may already have taken its first step).
    EXPECT_NEAR(Label(0)->pointText->color().a, 1.0f, 0.02f);
    EXPECT_NEAR(Label(0)->pointText->rectTransform()->anchoredPosition().y, 0.0f, 1.0f);
    // No frame has run since the values were taken, so labels 1 and 2 must match them exactly; any
    // difference would come from the restart.
    EXPECT_FLOAT_EQ(Label(1)->pointText->rectTransform()->anchoredPosition().y, y1);
    EXPECT_FLOAT_EQ(Label(2)->pointText->color().a, a2);
    runner.RunFrames(1);
    // The restarted label has to have its new fade running, not merely its old values reset.
    EXPECT_TRUE(Label(0)->IsFading());
}

TEST_F(CurrencyTest, ALabelFallsAndFadesOverOneAndAHalfSecondsThenIsFreeAgain) {
    money->AddMoney(7, false);
    MoveAddedMoney* l = Label(0);
    runner.RunSeconds(0.75f);
    // 0.75 s is half of the 1.5 s fade, so alpha is about 0.5. At 55 units per second the label
    // has fallen about 41 units.
    EXPECT_NEAR(l->pointText->color().a, 0.5f, 0.03f);
    EXPECT_NEAR(l->pointText->rectTransform()->anchoredPosition().y, -55.0f * 0.75f, 2.0f);
    EXPECT_TRUE(l->isWorking);
    // 0.75 + 0.85 = 1.6 s, just past the end of the fade.
    runner.RunSeconds(0.85f);
    EXPECT_FALSE(l->isWorking);
    EXPECT_FALSE(l->gameObject()->activeSelf());
    // Alpha is back at 1 as soon as the label is released; otherwise its next use would start
    // invisible.
    EXPECT_FLOAT_EQ(l->pointText->color().a, 1.0f);
    EXPECT_FLOAT_EQ(l->pointText->fontSize(), 30.0f);
    // Free again: the next change takes it.
    money->AddMoney(1, false);
    EXPECT_EQ(LabelText(0), "+1");
}

// Checks only the two conversions. A cast drops the fraction, so 12.9 sells for 12, while
// RoundToInt sends exact halves to the even neighbour: 12.5 is charged as 12, but 13.5 as 14.
TEST_F(CurrencyTest, SalesTruncateWhilePlacementChargesRoundHalfToEven) {
    struct Case {
        float cost;
        int sold, charged;
    };
    for (const Case& c : {Case{12.9f, 12, 13}, Case{12.5f, 12, 12}, Case{13.5f, 13, 14}, Case{7.9f, 7, 8}}) {
        SCOPED_TRACE(c.cost);
        EXPECT_EQ(static_cast<int>(c.cost), c.sold);
        EXPECT_EQ(engine::Mathf::RoundToInt(c.cost), c.charged);
    }
}

TEST_F(CurrencyTest, FloatingTextCarriesThePlusSignForZeroAndGains) {
    // Zero is shown as a gain here, although AddMoney treats it as spending.
    EXPECT_EQ(EarndMoneyAnimation::Label(0), "+0$");
    EXPECT_EQ(EarndMoneyAnimation::Label(12), "+12$");
    EXPECT_EQ(EarndMoneyAnimation::Label(-3), "-3$");
}

TEST_F(CurrencyTest, TopUpPaysOnConsecutiveFramesUntilTheFloorAfterOneSecond) {
    // Starts well below the floor of 100 set on the top-up, so several payments are needed.
    engine::PlayerPrefs::SetInt("Money", 10);
    auto* topUp = engine::GameObject::Create("TopUp")->AddComponent<MoneyOnExtraLevelCheck>();
    topUp->minMoneyToGetBonus = 100;
    topUp->moneyToAdd = 40;
    runner.RunSeconds(0.9f);
    EXPECT_EQ(money->GetMoney(), 10) << "armed only after one second";
    // Waits at most 30 frames for the check to arm, so the balances below start from the frame on
    // which it is armed.
    ASSERT_GE(runner.RunUntil([&] { return topUp->canCheckGetMoney; }, 30), 0);
    std::vector<int> balances;
    for (int i = 0; i < 5; ++i) {
        // Read before the frame runs, so the first entry is the untouched 10. Then 40 is added per
        // frame: 50, 90, 130. At 130 the floor of 100 is passed and the payments stop.
        balances.push_back(money->GetMoney());
        runner.RunFrames(1);
    }
    EXPECT_EQ(balances, (std::vector<int>{10, 50, 90, 130, 130}));
    // Three payments of 40 on top of the initial lifetime total: 200 + 120 = 320. Setting the
    // balance to 10 by hand left that total alone.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LifetimeMoney", 0), 320);
}

}  // namespace
}  // namespace game
