#pragma once
// Builds the game scene's heads-up display on the "HUD" canvas: the level badge with its experience
// bar (top left), money and gems with their icons and falling delta labels (top right, beside the
// pause button), the three limit counters of the bench tank and its value, capacity and sell button
// (bottom left), the video button that pays money for a rewarded video (under the balances). Also
// the floating sale-money template.
namespace game {

class AddRVButton;
class Gems;
class InGameUIController;
class Money;

class HudBuilder {
public:
    static constexpr const char* CanvasName = "HUD";
    static constexpr const char* FloatingMoneyTemplate = "EarndMoneyAnimation";
    static constexpr int DeltaLabelsPerBalance = 3;
    static constexpr const char* VideoButtonName = "VideoButton";

    struct Hud {
        InGameUIController* controller = nullptr;
        Money* money = nullptr;
        Gems* gems = nullptr;
        AddRVButton* videoButton = nullptr;
    };
    // Builds onto the "HUD" canvas (made when the scene has none).
    static Hud Build();
    // Registers the floating money text template. Safe to call again.
    static void RegisterTemplates();
};

}  // namespace game
