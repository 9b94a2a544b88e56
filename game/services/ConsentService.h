#pragma once
// The privacy-consent service: refreshes what the player agreed to, shows the privacy form where the
// law requires it, and says whether ads may be requested. Results arrive through the handlers, on
// the main thread; an empty error text means success.
#include <functional>
#include <string>

namespace game {

class ConsentService {
public:
    using Done = std::function<void(const std::string& error)>;

    virtual ~ConsentService() = default;
    virtual void RequestConsentInfoUpdate(Done done) = 0;
    // Calls `done` once the form was closed, or at once when none is needed.
    virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
    virtual bool CanRequestAds() const = 0;
};

// For tests: answers at once with the errors and the ads answer it was given, and counts the calls.
class ScriptedConsentService : public ConsentService {
public:
    std::string infoError;
    std::string formError;
    bool canRequestAds = true;
    int infoUpdates = 0;
    int formRequests = 0;

    void RequestConsentInfoUpdate(Done done) override {
        ++infoUpdates;
        done(infoError);
    }
    void LoadAndShowConsentFormIfRequired(Done done) override {
        ++formRequests;
        done(formError);
    }
    bool CanRequestAds() const override { return canRequestAds; }
};

}  // namespace game
