/*
 * Runs a queue of gained levels in which the front entry is the one the panel draws and the next
 * to be paid. Show appends to it, Claim removes the front and pays it, and RestoreUnclaimed puts
 * stored entries ahead of what is queued; after changing it they rewrite the stored copy before
 * anything is drawn. Display draws an entry without touching the queue. Both claim buttons end in
 * Claim, with different multipliers, and Claim calls Hide once the queue is empty.
 */
#include "game/economy/PlayerLevelUpPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/JsonValue.h"
#include "engine/storage/JsonWriter.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/session/HudRefresh.h"
#include "game/data/Item.h"
#include "game/economy/CurrencyRewardEntryUI.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/Gems.h"
#include "game/economy/Money.h"
#include "game/economy/PlayerLevelUpUnlockedObjectUI.h"
#include "game/localization/LocalizedTexts.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RateAppManager.h"
#include "game/services/RewardedVideo.h"

namespace game {

namespace {

template <typename T>
T* SpawnFromTemplate(const std::string& name, engine::Transform* parent) {
    engine::Runtime& rt = engine::Runtime::Get();
    if (!rt.HasTemplate(name)) {
        engine::Log::Error("No level-up panel template named " + name);
        return nullptr;
    }
    engine::GameObject* go = rt.Instantiate(name, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

void RebuildLayout(engine::Transform* root) {
    if (!root) return;
    if (auto* rect = root->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace

bool PlayerLevelUpPanel::IsShown() const { return gameObject()->activeInHierarchy(); }

void PlayerLevelUpPanel::Show(int newLevelValue, std::vector<Item*> unlockedItems,
                              std::vector<CurrencyReward> currencyRewards) {
    pending_.push_back({newLevelValue, std::move(unlockedItems), std::move(currencyRewards)});
    StoreUnclaimed();
    // A size of 1 means the queue was empty before this push, so no level is waiting for a claim.
    // With levels 4 and 5 gained together, 4 is drawn here at once, while 5 makes the size 2 and
    // waits for Claim to reach it.
    if (pending_.size() == 1) Display(pending_.front());
    AnalyticsManager::Shared().LogPlayerLevelUp(newLevelValue);
}

void PlayerLevelUpPanel::Display(const PendingLevelUp& entry) {
    EconomyHooks::PlayerCanMove(false);
    currencyRewards_ = entry.rewards;
    if (engine::Text* label = newLevelLabel.get()) label->SetText(std::to_string(entry.level));

    // Claim calls Display again for the next level without closing the panel, so the previous
    // level's entries have to go first.
    for (const engine::Ref<CurrencyRewardEntryUI>& old : spawnedCurrencyRewardItems)
        if (old) engine::Destroy(old->gameObject());
    spawnedCurrencyRewardItems.clear();
    for (const CurrencyReward& reward : entry.rewards) {
        auto* ui = SpawnFromTemplate<CurrencyRewardEntryUI>(currencyRewardTemplate, currencyRewardsRoot.get());
        if (!ui) continue;
        ui->SetAmount(reward.amount);
        ui->SetCurrencyRewardIcon(reward.currencyType);
        spawnedCurrencyRewardItems.emplace_back(ui);
    }

    for (const engine::Ref<PlayerLevelUpUnlockedObjectUI>& old : spawnedItems)
        if (old) engine::Destroy(old->gameObject());
    spawnedItems.clear();
    for (Item* item : entry.unlockedItems) {
        if (!item) continue;
        auto* tile = SpawnFromTemplate<PlayerLevelUpUnlockedObjectUI>(unlockedObjectTemplate, contentRoot.get());
        if (!tile) continue;
        tile->SetName(LocalizedTexts::Get(item->Name()));
        if (itemPicture) tile->SetImage(itemPicture(*item));
        spawnedItems.emplace_back(tile);
    }

    gameObject()->SetActive(true);
    StartCoroutine(DelayedLayoutUpdate());
}

// The new entries get two frames before both lists are laid out. An unset root reaches
// RebuildLayout as null and is skipped.
engine::Routine PlayerLevelUpPanel::DelayedLayoutUpdate() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    RebuildLayout(currencyRewardsRoot.get());
    RebuildLayout(contentRoot.get());
}

void PlayerLevelUpPanel::ApplyCurrencyReward(RewardCurrencyType currencyType, int amount) {
    if (currencyType == RewardCurrencyType::Money) {
        if (Money* money = Money::Instance.get()) money->AddMoney(amount, false);
    } else if (currencyType == RewardCurrencyType::Gems) {
        if (Gems* gems = Gems::Instance.get()) gems->AddGems(amount, false);
    }
}

// With multiplier 2, rewards of 100 money and 5 gems pay 200 and 10. On an empty queue nothing is
// paid and the panel just hides.
void PlayerLevelUpPanel::Claim(int multiplier) {
    if (!pending_.empty()) {
        // Off the line and out of the store before paying, so a reward is never paid twice.
        const PendingLevelUp claimed = std::move(pending_.front());
        pending_.pop_front();
        StoreUnclaimed();
        for (const CurrencyReward& reward : claimed.rewards) ApplyCurrencyReward(reward.currencyType, reward.amount * multiplier);
    }
    if (!pending_.empty()) {
        // The panel stays open for the next level, so movement stays locked and no rating is asked
        // for. Hide is not reached here, so its save and HUD refresh are made on this path too.
        Display(pending_.front());
        EconomyHooks::SaveGame();
        HudRefresh::Request();
        return;
    }
    Hide();
}

void PlayerLevelUpPanel::ClaimBasicReward() { Claim(1); }
void PlayerLevelUpPanel::ClaimRvReward() { Claim(2); }

void PlayerLevelUpPanel::TryClaimAdReward() {
    RewardedVideo::Request(this, claimAdRewardButton.get(), [this](AdsManager::AdResult r) { HandleShowAdResult(r); });
}

void PlayerLevelUpPanel::HandleShowAdResult(AdsManager::AdResult result) {
    // Only a completed video pays, but Finish runs for every result. After the last level's claim
    // the panel is already hidden when Finish gets the button.
    if (result == AdsManager::AdResult::Completed) ClaimRvReward();
    RewardedVideo::Finish(claimAdRewardButton.get());
}

void PlayerLevelUpPanel::Hide() {
    EconomyHooks::PlayerCanMove(true);
    gameObject()->SetActive(false);
    // Ask for a rating a little after the panel closed (nothing once the game was rated).
    if (RateAppManager* rater = engine::FindObjectOfType<RateAppManager>()) rater->PerformRateAppAttempt(RateAppManager::LevelUpDelay);
    EconomyHooks::SaveGame();
    HudRefresh::Request();
}

void PlayerLevelUpPanel::OnEnable() {
    // Registered with this as owner, so OnDisable can take the handlers off again; otherwise each
    // reopening would add one more and a single click would claim several levels.
    if (engine::Button* b = claimBasicRewardButton.get()) b->onClick.Add([this] { ClaimBasicReward(); }, this);
    if (engine::Button* b = claimAdRewardButton.get()) {
        // Offered again each time the panel opens, also after a tap found no video to show.
        b->SetInteractable(true);
        b->onClick.Add([this] { TryClaimAdReward(); }, this);
    }
}

void PlayerLevelUpPanel::OnDisable() {
    for (const engine::Ref<engine::Button>& b : {claimBasicRewardButton, claimAdRewardButton})
        if (b) b->onClick.RemoveOwner(this);
}

// [{"level":2,"rewards":[{"currencyType":0,"amount":100}]}, ...]
void PlayerLevelUpPanel::StoreUnclaimed() const {
    // An empty queue removes the key rather than storing an empty list, so RestoreUnclaimed stops
    // at its first check.
    if (pending_.empty()) {
        engine::PlayerPrefs::DeleteKey(UnclaimedKey);
        return;
    }
    engine::JsonWriter w;
    w.BeginArray();
    // Unlocked items are pointers that mean nothing in a later run, so they are not written;
    // RestoreUnclaimed looks them up again by level.
    for (const PendingLevelUp& p : pending_) {
        w.BeginObject();
        w.Key("level");
        w.Int(p.level);
        w.Key("rewards");
        w.BeginArray();
        for (const CurrencyReward& r : p.rewards) {
            w.BeginObject();
            w.Key("currencyType");
            // Stored as the enum's number, so changing the numbers would change what an already
            // stored reward pays.
            w.Int(static_cast<int>(r.currencyType));
            w.Key("amount");
            w.Int(r.amount);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    engine::PlayerPrefs::SetString(UnclaimedKey, w.Text());
}

void PlayerLevelUpPanel::RestoreUnclaimed(const std::function<std::vector<Item*>(int)>& itemsForLevel) {
    if (!engine::PlayerPrefs::HasKey(UnclaimedKey)) return;
    const std::string text = engine::PlayerPrefs::GetString(UnclaimedKey);
    engine::JsonValue root;
    std::string error;
    if (!engine::JsonValue::Parse(text, root, &error) || !root.IsArray()) {
        engine::Log::Warning("Unclaimed level-up rewards could not be read (" + (error.empty() ? "not a list" : error) +
                             "); they are dropped");
        engine::PlayerPrefs::DeleteKey(UnclaimedKey);
        return;
    }
    // Accepts a null pointer, so Find results go straight in, and checks the inclusive bounds on
    // 64 bits before narrowing: 5000000000 is refused instead of being cut to an int. On failure
    // out keeps its value.
    auto readInt = [](const engine::JsonValue* v, int64_t lo, int64_t hi, int& out) {
        int64_t n = 0;
        if (!v || !v->GetInt64(n) || n < lo || n > hi) return false;
        out = static_cast<int>(n);
        return true;
    };
    std::deque<PendingLevelUp> restored;
    for (const engine::JsonValue& e : root.Elements()) {
        PendingLevelUp p;
        const engine::JsonValue* rewards = e.IsObject() ? e.Find("rewards") : nullptr;
        if (!readInt(e.IsObject() ? e.Find("level") : nullptr, 2, 1'000'000, p.level) || !rewards || !rewards->IsArray()) {
            engine::Log::Warning("An unclaimed level-up entry is damaged and was skipped");
            continue;
        }
        for (const engine::JsonValue& r : rewards->Elements()) {
            int type = 0, amount = 0;
            // One bad reward costs only itself. A stored level 3 with rewards of type 0, amount
            // 100 and type 7, amount 5 comes back with just the 100, since 7 lies outside 0 to 1.
            if (!r.IsObject() || !readInt(r.Find("currencyType"), 0, 1, type) ||
                !readInt(r.Find("amount"), 0, 1'000'000'000, amount)) {
                engine::Log::Warning("An unclaimed reward of level " + std::to_string(p.level) + " is damaged and was skipped");
                continue;
            }
            p.rewards.push_back({static_cast<RewardCurrencyType>(type), amount});
        }
        if (itemsForLevel) p.unlockedItems = itemsForLevel(p.level);
        restored.push_back(std::move(p));
    }
    // Anything queued this run comes after what was waiting from before.
    for (PendingLevelUp& p : pending_) restored.push_back(std::move(p));
    // Read before the swap, because afterwards pending_ also holds the restored levels.
    const bool wasShowing = !pending_.empty();
    pending_ = std::move(restored);
    StoreUnclaimed();
    // Claim pays the front entry, so an open panel must be redrawn when a restored level moves in
    // ahead: with 5 on screen and 4 restored, it turns to 4.
    if (!pending_.empty() && (!wasShowing || IsShown())) Display(pending_.front());
}

}  // namespace game
