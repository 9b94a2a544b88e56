#pragma once
// The frame-rate cap on the settings screen: a list of caps stepped through with two arrows
// (wrapping at both ends). The chosen cap is applied at once, kept under "CurrentFPSValue" and shown
// by its label in the player's language. The program's frame loop holds frames to the cap, with
// vsync where the display has it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/localization/UpdateLanguageText.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct FrameLimiterListEntry {
    int fpsTarget = 30;
    std::string localizationKey;
    // The table's text for the key; the key itself when that text is blank.
    std::string LocalizedLabelText() const;
};

class FrameLimiterManager : public engine::Component {
public:
    std::vector<FrameLimiterListEntry> frameLimiterList;
    engine::Ref<engine::Text> framesLabel;
    int currFPSTargetIndex = 0;
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;

    // The caps the game offers: 30, 60 and 120 frames per second.
    static std::vector<FrameLimiterListEntry> DefaultList();
    // The stored cap, 30 when none was chosen.
    static int CurrentFrameValue();

    // Shows the entry of the stored cap and applies it. A stored cap that is not in the list logs a
    // warning and the first entry is used.
    void Awake() override;
    void OnDestroy() override;

    void SetPreviousFPSTarget();
    void SetNextFPSTarget();
    // An index at or past the end means the first entry.
    void SetFrameLimiter(int frameIndex);
    void ShowLabel();
};

// The cap's label redrawn when the language changes.
class FrameLimiterLabel : public UpdateLanguageText {
public:
    engine::Ref<FrameLimiterManager> manager;
    void UpdateNewLanguageText() override;
};

}  // namespace game
