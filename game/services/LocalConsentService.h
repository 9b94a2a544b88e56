#pragma once
// The desktop's consent service. Whether the privacy form is needed is the "consentFormRequired"
// service setting; where it is, the form asks once whether ads may be personalised and keeps the
// answer under "ConsentFormAnswer" (1 personalised, 0 not). Ads may be requested once no form is
// needed or the form was answered either way (declining means ads without personalisation).
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "game/services/ConsentService.h"

namespace game {

class LocalConsentService : public ConsentService {
public:
    void RequestConsentInfoUpdate(Done done) override;
    void LoadAndShowConsentFormIfRequired(Done done) override;
    bool CanRequestAds() const override;

    // The open form (tests press its buttons "Personalised" and "NotPersonalised"), or nullptr.
    engine::GameObject* form() const { return form_.get(); }

private:
    bool FormNeeded() const;
    engine::Ref<engine::GameObject> form_;
};

}  // namespace game
