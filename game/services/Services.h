#pragma once
// The outside services the game reaches through small interfaces: consent, crash reports, review.
// The program installs the desktop implementations; until something is installed (tests, tools)
// the scripted ones answer, all succeeding.
#include <memory>

#include "game/services/ConsentService.h"
#include "game/services/CrashReporter.h"
#include "game/services/ReviewService.h"

namespace game {

class Services {
public:
    static ConsentService& Consent();
    static CrashReporter& Crashes();
    static ReviewService& Review();

    static void SetConsent(std::unique_ptr<ConsentService> service);
    static void SetCrashReporter(std::unique_ptr<CrashReporter> service);
    static void SetReview(std::unique_ptr<ReviewService> service);

    // Installs a scripted service and returns it, for a test to set up and inspect.
    template <class T>
    static T& UseScripted();

    // The local desktop services, keeping their files in the data folder.
    static void InstallLocal(const std::string& dataFolder);
};

template <>
inline ScriptedConsentService& Services::UseScripted<ScriptedConsentService>() {
    auto s = std::make_unique<ScriptedConsentService>();
    auto& ref = *s;
    SetConsent(std::move(s));
    return ref;
}
template <>
inline ScriptedCrashReporter& Services::UseScripted<ScriptedCrashReporter>() {
    auto s = std::make_unique<ScriptedCrashReporter>();
    auto& ref = *s;
    SetCrashReporter(std::move(s));
    return ref;
}
template <>
inline ScriptedReviewService& Services::UseScripted<ScriptedReviewService>() {
    auto s = std::make_unique<ScriptedReviewService>();
    auto& ref = *s;
    SetReview(std::move(s));
    return ref;
}

}  // namespace game
