#pragma once
// The in-app review service: a review flow is requested, then launched with what the request gave.
// Both answer through their handlers on the main thread with an error code (NoError on success).
// A launch without error means the prompt was shown and closed, whatever the player chose.
#include <functional>
#include <vector>

namespace game {

class ReviewService {
public:
    enum class ErrorCode { NoError, NoPrompt, PromptAlreadyOpen, PromptClosedBySceneChange, InvalidRequest };
    // What a successful request hands to the launch.
    struct ReviewRequest {
        int id = 0;
    };

    virtual ~ReviewService() = default;
    virtual void RequestReviewFlow(std::function<void(ErrorCode, ReviewRequest)> done) = 0;
    virtual void LaunchReviewFlow(ReviewRequest request, std::function<void(ErrorCode)> done) = 0;
};

const char* ToString(ReviewService::ErrorCode code);

// For tests: answers with the codes it was given. Requests answer at once; launches wait until
// FinishLaunches() unless launchAtOnce is set.
class ScriptedReviewService : public ReviewService {
public:
    ErrorCode requestError = ErrorCode::NoError;
    ErrorCode launchError = ErrorCode::NoError;
    bool launchAtOnce = true;
    int requests = 0;
    int launches = 0;

    void RequestReviewFlow(std::function<void(ErrorCode, ReviewRequest)> done) override {
        ++requests;
        done(requestError, ReviewRequest{requests});
    }
    void LaunchReviewFlow(ReviewRequest, std::function<void(ErrorCode)> done) override {
        ++launches;
        if (launchAtOnce)
            done(launchError);
        else
            waiting_.push_back(std::move(done));
    }
    void FinishLaunches() {
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& d : waiting) d(launchError);
    }

private:
    std::vector<std::function<void(ErrorCode)>> waiting_;
};

}  // namespace game
