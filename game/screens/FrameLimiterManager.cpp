/*
 * Steps through a list of frame-rate caps and keeps the engine's target, the stored preference and
 * the label in agreement. Awake looks up the stored cap's entry and hooks up the two arrows; from
 * then on each step goes through SetFrameLimiter, which applies, stores and shows the new cap.
 * What is stored is the cap itself, not its place in the list, so reordering the entries does not
 * change the player's choice.
 */
#include "game/screens/FrameLimiterManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedTexts.h"
#include "game/session/PrefKeys.h"

namespace game {

std::string FrameLimiterListEntry::LocalizedLabelText() const {
    // An empty string counts as blank too, since all_of is true for an empty range. The unsigned
    // char parameter matters: std::isspace is undefined for negative char values, which UTF-8
    // bytes can be.
    auto blank = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
    };
    if (blank(localizationKey)) return localizationKey;
    const std::string text = LocalizedTexts::Get(localizationKey);
    return blank(text) ? localizationKey : text;
}

std::vector<FrameLimiterListEntry> FrameLimiterManager::DefaultList() {
    return {{30, "LowSpecsKey"}, {60, "MediumSpecsKey"}, {120, "HighSpecsKey"}};
}

int FrameLimiterManager::CurrentFrameValue() {
    return engine::PlayerPrefs::GetInt(PrefKeys::CurrentFPSValue, PrefKeys::CurrentFPSValueDefault);
}

void FrameLimiterManager::Awake() {
    const int current = CurrentFrameValue();
    const auto it = std::find_if(frameLimiterList.begin(), frameLimiterList.end(),
                                 [current](const FrameLimiterListEntry& e) { return e.fpsTarget == current; });
    if (it == frameLimiterList.end()) {
        engine::Log::Warning(engine::Str("The frame-rate list has no entry for ", current, " frames per second"));
        currFPSTargetIndex = 0;
    } else {
        currFPSTargetIndex = static_cast<int>(it - frameLimiterList.begin());
    }
    ShowLabel();
    engine::Application::SetTargetFrameRate(current);
    // The lambdas hold a bare this, so they are added under this as owner and OnDestroy removes
    // them by that owner.
    if (engine::Button* b = previousButton.get()) b->onClick.Add([this] { SetPreviousFPSTarget(); }, this);
    if (engine::Button* b = nextButton.get()) b->onClick.Add([this] { SetNextFPSTarget(); }, this);
}

void FrameLimiterManager::OnDestroy() {
    if (engine::Button* b = previousButton.get()) b->onClick.RemoveOwner(this);
    if (engine::Button* b = nextButton.get()) b->onClick.RemoveOwner(this);
}

void FrameLimiterManager::SetPreviousFPSTarget() {
    if (frameLimiterList.empty()) return;
    const int count = static_cast<int>(frameLimiterList.size());
    // In C++ the remainder of a negative number is negative, so count is added first: from index 0
    // of three entries, (0 - 1 + 3) % 3 gives 2, the last.
    SetFrameLimiter((currFPSTargetIndex - 1 + count) % count);
}

void FrameLimiterManager::SetNextFPSTarget() {
    if (frameLimiterList.empty()) return;
    SetFrameLimiter((currFPSTargetIndex + 1) % static_cast<int>(frameLimiterList.size()));
}

void FrameLimiterManager::SetFrameLimiter(int frameIndex) {
    if (frameLimiterList.empty()) return;
    // A negative index also becomes the first entry; the wrapping is done by the callers above.
    if (frameIndex < 0 || frameIndex >= static_cast<int>(frameLimiterList.size())) frameIndex = 0;
    currFPSTargetIndex = frameIndex;
    const int fps = frameLimiterList[static_cast<size_t>(frameIndex)].fpsTarget;
    engine::Application::SetTargetFrameRate(fps);
    engine::PlayerPrefs::SetInt(PrefKeys::CurrentFPSValue, fps);
    ShowLabel();
}

void FrameLimiterManager::ShowLabel() {
    if (frameLimiterList.empty()) return;
    // The index is a public field and the list can change after it was set, so it is clamped here.
    // The empty check above has to come first, or the upper bound would be -1, below the lower
    // one.
    const size_t i = static_cast<size_t>(std::clamp(currFPSTargetIndex, 0, static_cast<int>(frameLimiterList.size()) - 1));
    if (engine::Text* t = framesLabel.get()) t->SetText(frameLimiterList[i].LocalizedLabelText());
}

void FrameLimiterLabel::UpdateNewLanguageText() {
    if (FrameLimiterManager* m = manager.get()) m->ShowLabel();
}

}  // namespace game
