#pragma once
// The consent screen of "GlobalScene" and the privacy flow behind it. On the first start the player
// confirms being over sixteen (the accept button works only while the age switch is on) and
// accepts; the acceptance is stored, and later starts go straight to the consent service. The
// service refreshes the consent information and shows the privacy form where it is required; then
// the ad network is started when ads may be requested, analytics when consent was accepted, and the
// start menu is let go. Errors of the service never block the game: it starts without ads. The same
// holds when the form closes without error but ads may still not be requested.
//
// With maintenance on, only the maintenance notice shows and the game does not start.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class Toggle;
}  // namespace engine

namespace game {

class ConsentManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> startOfGameMenu;  // inactive until the flow lets it go
    engine::Ref<engine::GameObject> consentBackground;
    engine::Ref<engine::GameObject> consentPanel;
    engine::Ref<engine::GameObject> maintenancePanel;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Toggle> sliderButton;  // the age switch
    engine::Ref<engine::GameObject> ageConsentOnImage;
    engine::Ref<engine::GameObject> ageConsentOffImage;
    engine::Ref<engine::Image> sliderBgImage;
    engine::SpritePtr sliderBgOnSprite;
    engine::SpritePtr sliderBgOffSprite;

    bool isOverSixteen = false;
    bool isMaintenanceEnabled = false;

    // "WasConsentAccepted" holds 1.
    static bool WasConsentAccepted();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void HandleGdpr();
    void GoToGame();
    void OnAcceptButtonClicked();
    void OnSliderButtonClicked();
    void OnConsentInfoUpdated(const std::string& error);

    bool wentToGame() const { return wentToGame_; }

private:
    void OnConsentFormDismissed(const std::string& formError);
    void ShowSwitch();
    bool wentToGame_ = false;
};

// The privacy-policy link on the consent panel and in the settings.
class PrivacyPolicyLink : public engine::Component {
public:
    // Opens the privacy-policy address of the service settings in the system browser.
    void OnLinkClicked();
};

}  // namespace game
