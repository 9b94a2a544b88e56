/*
 * Runs the rating prompt as a chain of coroutines: an attempt reads the stored flag, waits if a
 * delay was given, requests a review flow and launches it with what the request returned. Each
 * callback answer becomes a wait by polling a small shared record once per frame. The flag is read
 * before the delay and written only after a launch without error.
 */
#include "game/services/RateAppManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/session/PrefKeys.h"
#include "game/services/Services.h"

namespace game {

bool RateAppManager::WasAppRated() {
    return engine::PlayerPrefs::GetInt(PrefKeys::WasAppRated, PrefKeys::WasAppRatedDefault) == 1;
}

// The pointer does not own the service; it stays usable only while Services keeps that same object
// installed.
void RateAppManager::OnEnable() { client_ = &Services::Review(); }

void RateAppManager::PerformRateAppAttempt(float delay) {
    if (WasAppRated()) return;
    if (delay > 0.0f)
        StartCoroutine(PerformDelayedRateApp(delay));
    else
        StartCoroutine(RateApp());
}

engine::Routine RateAppManager::PerformDelayedRateApp(float delay) {
    co_await engine::WaitForSeconds(delay);
    co_await RateApp();
}

engine::Routine RateAppManager::RateApp() {
    ReviewService* client = client_ ? client_ : &Services::Review();
    // The answers may come at once or frames later; they land in state shared with the handlers.
    // Plain frame waits: a lambda temporary inside a co_await expression is mishandled by GCC 12.
    struct Answer {
        bool done = false;
        ReviewService::ErrorCode code = ReviewService::ErrorCode::NoError;
        ReviewService::ReviewRequest request;
    };
    // Shared ownership keeps the record alive for a handler that answers after the coroutine
    // itself is gone.
    auto requested = std::make_shared<Answer>();
    client->RequestReviewFlow([requested](ReviewService::ErrorCode code, ReviewService::ReviewRequest request) {
        requested->done = true;
        requested->code = code;
        requested->request = request;
    });
    while (!requested->done) co_await engine::NextFrame();
    if (requested->code != ReviewService::ErrorCode::NoError) {
        engine::Log::Error(engine::Str("Requesting the review flow failed: ", ToString(requested->code)));
        co_return;
    }
    // A fresh record is needed: `done` is already true in the first one, so reusing it would end
    // the second wait at once.
    auto launched = std::make_shared<Answer>();
    client->LaunchReviewFlow(requested->request, [launched](ReviewService::ErrorCode code) {
        launched->done = true;
        launched->code = code;
    });
    while (!launched->done) co_await engine::NextFrame();
    if (launched->code != ReviewService::ErrorCode::NoError) {
        engine::Log::Error(engine::Str("Launching the review flow failed: ", ToString(launched->code)));
        co_return;
    }
    engine::PlayerPrefs::SetInt(PrefKeys::WasAppRated, 1);
    co_await engine::NextFrame();
}

}  // namespace game
