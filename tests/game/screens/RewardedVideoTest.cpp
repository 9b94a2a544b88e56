// The game's own rewarded video (the local network's clip) from a caller's side: watched to its end,
// closed early or taken down, and the HUD's video button that pays money for one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/Money.h"
#include "game/screens/AddRVButton.h"
#include "game/screens/LocalAdNetwork.h"
#include "game/screens/PauseGame.h"
#include "game/screens/RewardedVideoClip.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedVideo.h"
#include "game/services/ScriptedAdNetwork.h"

namespace game {
namespace {

using AdResult = AdsManager::AdResult;

constexpr float kClip = 2.0f;  // a short clip keeps the cases quick; the rules do not depend on it

engine::GameObject* ClipOnScreen() { return engine::GameObject::Find(RewardedVideoClip::CanvasName); }

class LocalVideo : public ::testing::Test {
protected:
    void SetUp() override {
        auto network = std::make_unique<LocalAdNetwork>(kClip);
        local = network.get();
        AdsManager::Instance().SetNetwork(std::move(network));
        AdsManager::Instance().Initialize();
        AdsManager::Instance().LoadRewardedAd();
        go = engine::GameObject::Create("Caller");
        button = go->AddComponent<engine::Button>();
    }
    bool Tap() {
        return RewardedVideo::Request(button, button, [this](AdResult r) {
            results.push_back(r);
            RewardedVideo::Finish(button);
        });
    }
    void WaitForVideo() {
        ASSERT_GE(runner.RunUntil([] { return AdsManager::Instance().CanShowRewardedAds(); }, 120), 0);
    }

    engine::HeadlessRunner runner{0.1f};
    LocalAdNetwork* local = nullptr;
    engine::GameObject* go = nullptr;
    engine::Button* button = nullptr;
    std::vector<AdResult> results;
};

TEST_F(LocalVideo, AVideoIsReadyAMomentAfterTheLoadAndPaysWhenPlayedToItsEnd) {
    EXPECT_FALSE(AdsManager::Instance().CanShowRewardedAds()) << "fetching takes a moment";
    WaitForVideo();
    ASSERT_TRUE(Tap());
    ASSERT_NE(ClipOnScreen(), nullptr);
    ASSERT_NE(local->Playing(), nullptr);
    EXPECT_FALSE(AdsManager::Instance().CanShowRewardedAds()) << "nothing else while a video plays";

    runner.RunSeconds(kClip - 0.3f);
    EXPECT_TRUE(results.empty()) << "not before the end";
    EXPECT_EQ(local->Playing()->countdownLabel->text(), "Reward in 1 s");
    runner.RunSeconds(0.5f);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Completed});
    EXPECT_TRUE(button->interactable());
    EXPECT_NE(ClipOnScreen(), nullptr) << "the clip says the reward was earned for a moment";
    runner.RunSeconds(RewardedVideoClip::EarnedShownFor + 0.2f);
    EXPECT_EQ(ClipOnScreen(), nullptr);
    // Closing it by itself after the reward reports nothing more; the next video was fetched.
    EXPECT_EQ(results.size(), 1u);
    WaitForVideo();
}

TEST_F(LocalVideo, AClipEndedBeforeItsEndGivesSkippedAndTheButtonBack) {
    struct Case {
        const char* name;
        bool byCloseButton;  // else the clip is destroyed (a scene change)
        float after;
        AdResult result;
    };
    const Case cases[] = {
        {"closed early", true, 1.0f, AdResult::Skipped},
        {"taken down early", false, 1.0f, AdResult::Skipped},
        {"closed after the reward", true, kClip + 0.2f, AdResult::Completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        WaitForVideo();
        ASSERT_TRUE(Tap());
        runner.RunSeconds(c.after);
        RewardedVideoClip* clip = local->Playing();
        ASSERT_NE(clip, nullptr);
        if (c.byCloseButton) {
            clip->closeButton->Press();
        } else {
            engine::Destroy(clip->gameObject());
        }
        runner.RunFrames(1);
        EXPECT_EQ(ClipOnScreen(), nullptr);
        EXPECT_EQ(results, std::vector<AdResult>{c.result});
        EXPECT_TRUE(button->interactable());
        EXPECT_FALSE(AdsManager::Instance().storedRewardedAdCallback);
    }
}

TEST_F(LocalVideo, TheBackKeyClosesTheVideoAndOnlyThenPausesTheGame) {
    engine::ScriptedInput* keys = &engine::InputSystem::UseScript();
    engine::GameObject* pauseRoot = engine::GameObject::Create("PauseGame");
    engine::GameObject::Create("PauseScreen", pauseRoot->transform())->SetActive(false);
    pauseRoot->AddComponent<PauseGame>();
    WaitForVideo();
    ASSERT_TRUE(Tap());
    runner.RunSeconds(0.5f);
    keys->Next().KeyPress(engine::KeyCode::Escape);
    runner.RunFrames(2);
    EXPECT_EQ(ClipOnScreen(), nullptr);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
    EXPECT_FALSE(PauseGame::isGamePaused) << "the key was the video's";
    keys->Next().KeyPress(engine::KeyCode::Escape);
    runner.RunFrames(2);
    EXPECT_TRUE(PauseGame::isGamePaused);
}

// The HUD's video button with a scripted network: it pays 10 for a watched video, is off while none
// is ready, and keeps following the network after a video.
class VideoButton : public ::testing::Test {
protected:
    void SetUp() override {
        net = &AdsManager::Instance().UseScripted();
        AdsManager::Instance().Initialize();
        money = engine::GameObject::Create("Money")->AddComponent<Money>();
        engine::BuildScope build;
        engine::GameObject* go = engine::GameObject::Create("VideoButton");
        rv = go->AddComponent<AddRVButton>();
        rv->rvButton = go->AddComponent<engine::Button>();
        rv->rewardValueLabel = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
    }
    engine::HeadlessRunner runner{0.25f};
    ScriptedAdNetwork* net = nullptr;
    Money* money = nullptr;
    AddRVButton* rv = nullptr;
};

TEST_F(VideoButton, PaysItsValueOnlyForAWatchedVideoAndFollowsTheNetworkAfterwards) {
    runner.RunFrames(1);
    EXPECT_EQ(rv->rewardValueLabel->text(), "+10");
    EXPECT_FALSE(rv->rvButton->interactable()) << "no video loaded yet";
    AdsManager::Instance().LoadRewardedAd();
    runner.RunSeconds(1.25f);
    ASSERT_TRUE(rv->rvButton->interactable());

    const int before = money->GetMoney();
    net->deliverAtOnce = false;
    rv->rvButton->Press();
    EXPECT_TRUE(rv->IsRvInProgress());
    runner.RunSeconds(2.0f);
    EXPECT_FALSE(rv->IsPolling()) << "the checks end while the video plays";
    EXPECT_FALSE(rv->rvButton->interactable());
    ASSERT_TRUE(net->DeliverPending());
    EXPECT_EQ(money->GetMoney() - before, 10);
    EXPECT_FALSE(rv->IsRvInProgress());
    EXPECT_TRUE(rv->IsPolling());

    // Skipped and closed videos pay nothing; each brings the button back.
    for (auto outcome : {ScriptedAdNetwork::Outcome::Skipped, ScriptedAdNetwork::Outcome::ClosedEarly}) {
        SCOPED_TRACE(ScriptedAdNetwork::OutcomeName(outcome));
        net->outcome = outcome;
        runner.RunSeconds(1.25f);
        ASSERT_TRUE(rv->rvButton->interactable());
        rv->rvButton->Press();
        ASSERT_TRUE(net->DeliverPending());
        EXPECT_EQ(money->GetMoney() - before, 10);
        EXPECT_TRUE(rv->rvButton->interactable());
    }

    // The network runs dry: the checks, running again, turn the button off within a second.
    net->outcome = ScriptedAdNetwork::Outcome::NeverReady;
    runner.RunSeconds(1.25f);
    EXPECT_FALSE(rv->rvButton->interactable());
}

TEST_F(VideoButton, ATapThatFindsNoVideoLeavesTheButtonWaitingForOne) {
    net->outcome = ScriptedAdNetwork::Outcome::NeverReady;
    AdsManager::Instance().LoadRewardedAd();
    runner.RunFrames(1);
    // A tap that comes after the video went away (the button was on from the last check).
    rv->rvButton->SetInteractable(true);
    rv->TryClaimAdReward();
    EXPECT_FALSE(rv->rvButton->interactable());
    EXPECT_FALSE(rv->IsRvInProgress());
    // A video arrives: within a second the button is on again, and it pays.
    net->outcome = ScriptedAdNetwork::Outcome::Completed;
    net->videoReady = true;
    runner.RunSeconds(1.25f);
    ASSERT_TRUE(rv->rvButton->interactable());
    const int before = money->GetMoney();
    rv->rvButton->Press();
    EXPECT_EQ(money->GetMoney() - before, 10);
}

TEST_F(VideoButton, DisablingStopsTheChecksAndUnhooksTheTap) {
    runner.RunFrames(1);
    ASSERT_TRUE(rv->IsPolling());
    rv->gameObject()->SetActive(false);
    EXPECT_FALSE(rv->IsPolling());
    net->videoReady = true;
    const int before = money->GetMoney();
    rv->rvButton->onClick.Invoke();
    EXPECT_EQ(money->GetMoney(), before) << "the tap is no longer hooked";
    EXPECT_EQ(net->rewardedShows, 0);
    rv->gameObject()->SetActive(true);
    EXPECT_TRUE(rv->IsPolling());
    EXPECT_TRUE(rv->rvButton->interactable());
}

}  // namespace
}  // namespace game
