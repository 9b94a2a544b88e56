/*
 * Decides from a service setting and a stored preference whether the privacy form is needed, shows
 * it and reports the outcome. Opening the form moves the caller's callback into a component on the
 * form's canvas. That component calls it without an error after a button press, or with one if the
 * canvas is destroyed first. The stored answer ends the need for the form, and with it the block
 * on requesting ads.
 */
#include "game/services/LocalConsentService.h"

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/localization/UpdateLanguageText.h"
#include "game/session/PrefKeys.h"
#include "game/services/PromptPanel.h"
#include "game/services/ServiceSettings.h"

namespace game {

namespace {

using engine::UiFactory;

// Tells the waiting flow when the form goes away without an answer (a scene change).
class ConsentFormCloser : public engine::Component {
public:
    ConsentService::Done done;
    void Answer(bool personalised) {
        // The answer is stored before the callback runs, so a callback that asks CanRequestAds
        // already sees the form as answered.
        engine::PlayerPrefs::SetInt(PrefKeys::ConsentFormAnswer, personalised ? 1 : 0);
        Finish("");
        engine::Destroy(gameObject());
    }
    void OnDestroy() override { Finish("The privacy form was closed without an answer"); }

private:
    // Clears the member before calling, so the callback runs at most once. After Answer, the
    // OnDestroy that follows finds nothing left to report.
    void Finish(const std::string& error) {
        if (!done) return;
        auto d = std::move(done);
        done = nullptr;
        d(error);
    }
};

engine::Button* FormButton(const char* name, engine::Transform* parent, const char* key, float y, engine::Color color) {
    engine::Button* b = UiFactory::CreateButton(name, parent, "", {760.0f, 104.0f});
    LocalizeLabel(b->transform()->Find("Label")->GetComponent<engine::Text>(), key);
    b->GetComponent<engine::Image>()->SetColor(color);
    b->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, y});
    return b;
}

}  // namespace

bool LocalConsentService::FormNeeded() const {
    // The key's presence counts, not its value: a stored 0 (declined) ends the asking just as a 1
    // does.
    return ServiceSettings::Shared().consentFormRequired && !engine::PlayerPrefs::HasKey(PrefKeys::ConsentFormAnswer);
}

void LocalConsentService::RequestConsentInfoUpdate(Done done) { done(""); }

bool LocalConsentService::CanRequestAds() const { return !FormNeeded(); }

void LocalConsentService::LoadAndShowConsentFormIfRequired(Done done) {
    if (!FormNeeded()) {
        done("");
        return;
    }
    if (form_) {
        done("The privacy form is already open");
        return;
    }
    const PromptPanel prompt =
        PromptPanel::Build("PrivacyForm", 900, {960.0f, 640.0f}, "ConsentFormTitle", "ConsentFormBody", 200.0f);
    form_ = prompt.canvas->gameObject();
    auto* closer = form_->AddComponent<ConsentFormCloser>();
    closer->done = std::move(done);

    // The buttons capture a Ref instead of a plain pointer, so a click that comes after the
    // component is gone does nothing.
    engine::Ref<ConsentFormCloser> ref = closer;
    FormButton("Personalised", prompt.panel, "ConsentFormPersonalised", -90.0f, UiFactory::ButtonColor())
        ->onClick.Add([ref] {
            if (ref) ref->Answer(true);
        });
    FormButton("NotPersonalised", prompt.panel, "ConsentFormNotPersonalised", -220.0f, {1, 1, 1, 0.16f})
        ->onClick.Add([ref] {
            if (ref) ref->Answer(false);
        });
}

}  // namespace game
