/*
 * Leads the player from the consent panel to the start menu. Awake picks the entry point: the
 * maintenance notice, the consent panel, or straight to HandleGdpr when acceptance is already
 * stored. From there the consent service's two callbacks run in sequence, first the information
 * update and then the form, and every outcome they report ends in GoToGame. The age switch is
 * driven by isOverSixteen, and ShowSwitch copies that flag to the widgets.
 */
#include "game/screens/ConsentManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/session/PrefKeys.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ServiceSettings.h"
#include "game/services/Services.h"

namespace game {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

bool ConsentManager::WasConsentAccepted() {
    return engine::PlayerPrefs::GetInt(PrefKeys::WasConsentAccepted, PrefKeys::WasConsentAcceptedDefault) == 1;
}

void ConsentManager::Awake() {
    // Comes before the branches so that the switch and the accept button match the initial flag
    // whichever panel is shown.
    ShowSwitch();
    if (isMaintenanceEnabled) {
        SetActive(consentBackground, true);
        SetActive(maintenancePanel, true);
        SetActive(consentPanel, false);
        // Returning here keeps HandleGdpr from running, so nothing in this flow reaches GoToGame
        // during maintenance.
        return;
    }
    SetActive(maintenancePanel, false);
    if (WasConsentAccepted()) {
        SetActive(consentPanel, false);
        HandleGdpr();
        return;
    }
    SetActive(consentBackground, true);
    SetActive(consentPanel, true);
}

void ConsentManager::OnEnable() {
    if (engine::Button* b = acceptButton.get()) b->onClick.Add([this] { OnAcceptButtonClicked(); }, this);
    if (engine::Toggle* t = sliderButton.get()) t->onValueChanged.Add([this](bool) { OnSliderButtonClicked(); }, this);
}

void ConsentManager::OnDisable() {
    if (engine::Button* b = acceptButton.get()) b->onClick.RemoveOwner(this);
    if (engine::Toggle* t = sliderButton.get()) t->onValueChanged.RemoveOwner(this);
}

void ConsentManager::OnSliderButtonClicked() {
    // The flag is flipped rather than read from the toggle, so each change event must stand for
    // exactly one tap.
    isOverSixteen = !isOverSixteen;
    ShowSwitch();
}

void ConsentManager::ShowSwitch() {
    if (engine::Button* b = acceptButton.get()) b->SetInteractable(isOverSixteen);
    // Set without notifying: a change event raised here would call OnSliderButtonClicked again and
    // flip the flag back.
    if (engine::Toggle* t = sliderButton.get()) t->SetIsOnWithoutNotify(isOverSixteen);
    if (engine::Image* bg = sliderBgImage.get()) bg->SetSprite(isOverSixteen ? sliderBgOnSprite : sliderBgOffSprite);
    SetActive(ageConsentOnImage, isOverSixteen);
    SetActive(ageConsentOffImage, !isOverSixteen);
}

void ConsentManager::OnAcceptButtonClicked() {
    // Only a player who confirmed the age gets here; the button is off otherwise.
    if (!isOverSixteen) return;
    // Stored before the flow goes on, because GoToGame reads it back to decide whether analytics
    // may start.
    engine::PlayerPrefs::SetInt(PrefKeys::WasConsentAccepted, 1);
    SetActive(consentPanel, false);
    HandleGdpr();
}

void ConsentManager::HandleGdpr() {
    // The service may answer after this component is gone; the Ref turns such a late answer into a
    // no-op.
    engine::Ref<ConsentManager> self = this;
    Services::Consent().RequestConsentInfoUpdate([self](const std::string& error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
}

void ConsentManager::OnConsentInfoUpdated(const std::string& error) {
    // An empty string means success; on an error the form step is skipped and the ad network is
    // not started from here.
    if (!error.empty()) {
        engine::Log::Error("Consent information could not be updated: " + error);
        GoToGame();
        return;
    }
    engine::Ref<ConsentManager> self = this;
    Services::Consent().LoadAndShowConsentFormIfRequired([self](const std::string& formError) {
        if (self) self->OnConsentFormDismissed(formError);
    });
}

void ConsentManager::OnConsentFormDismissed(const std::string& formError) {
    if (!formError.empty()) {
        engine::Log::Error("Consent form error: " + formError);
        GoToGame();
        return;
    }
    if (Services::Consent().CanRequestAds()) {
        AdsManager& ads = AdsManager::Instance();
        ads.Initialize();
        ads.LoadRewardedAd();
        ads.Network().SetConsent(true);
    } else {
        engine::Log::Info("Ads may not be requested; the game starts without ads");
    }
    GoToGame();
}

void ConsentManager::GoToGame() {
    // Analytics and the start menu are released once per component, however many paths arrive
    // here.
    if (wentToGame_) return;
    wentToGame_ = true;
    if (WasConsentAccepted()) AnalyticsManager::Shared().Initialize();
    SetActive(consentBackground, false);
    SetActive(startOfGameMenu, true);
}

void PrivacyPolicyLink::OnLinkClicked() { engine::Application::OpenURL(ServiceSettings::Shared().privacyPolicyUrl); }

}  // namespace game
