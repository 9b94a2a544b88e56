/*
 * Owns one instance of each service and hands out references to it. A getter fills an empty slot
 * with the scripted implementation first, so it has an object to return even before anything was
 * installed. Installing a service destroys the one it replaces, so references taken earlier must
 * not be used afterwards.
 */
#include "game/services/Services.h"

#include "engine/core/Statics.h"
#include "game/services/LocalConsentService.h"
#include "game/services/LocalCrashReporter.h"
#include "game/services/LocalReviewService.h"

namespace game {

namespace {
struct Installed {
    std::unique_ptr<ConsentService> consent;
    std::unique_ptr<CrashReporter> crashes;
    std::unique_ptr<ReviewService> review;
};
Installed g;
// Dropped with the rest of the process state (between test cases, at the program's shutdown).
engine::StaticReset g_reset([] { g = Installed(); });
// T is the interface the slot holds, S the class built for an empty one; a slot emptied by the
// reset or by a null service is refilled the same way.
template <class T, class S>
T& Get(std::unique_ptr<T>& slot) {
    if (!slot) slot = std::make_unique<S>();
    return *slot;
}
}  // namespace

ConsentService& Services::Consent() { return Get<ConsentService, ScriptedConsentService>(g.consent); }
CrashReporter& Services::Crashes() { return Get<CrashReporter, ScriptedCrashReporter>(g.crashes); }
ReviewService& Services::Review() { return Get<ReviewService, ScriptedReviewService>(g.review); }

void Services::SetConsent(std::unique_ptr<ConsentService> service) { g.consent = std::move(service); }
void Services::SetCrashReporter(std::unique_ptr<CrashReporter> service) { g.crashes = std::move(service); }
void Services::SetReview(std::unique_ptr<ReviewService> service) { g.review = std::move(service); }

void Services::InstallLocal(const std::string& dataFolder) {
    SetConsent(std::make_unique<LocalConsentService>());
    SetCrashReporter(std::make_unique<LocalCrashReporter>(dataFolder));
    SetReview(std::make_unique<LocalReviewService>(dataFolder));
}

}  // namespace game
