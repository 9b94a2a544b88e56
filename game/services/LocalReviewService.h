#pragma once
// The desktop's review service: our own small rating prompt (one to five stars, or "not now") over
// whatever is on screen. The answer is appended to "ratings.jsonl" in the data folder, one JSON
// object per line: {"time":"...","stars":4} or {"time":"...","stars":0} for "not now".
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/ReviewService.h"

namespace game {

class LocalReviewService : public ReviewService {
public:
    static constexpr const char* FileName = "ratings.jsonl";

    explicit LocalReviewService(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

    void RequestReviewFlow(std::function<void(ErrorCode, ReviewRequest)> done) override;
    void LaunchReviewFlow(ReviewRequest request, std::function<void(ErrorCode)> done) override;

    // The open prompt (tests press "Star 1".."Star 5" or "NotNow"), or nullptr.
    engine::GameObject* prompt() const { return prompt_.get(); }
    // Appends an answer to the ratings file (0 stars: not now).
    void RecordAnswer(int stars) const;

private:
    std::string dataFolder_;
    engine::Ref<engine::GameObject> prompt_;
    int lastRequest_ = 0;
};

}  // namespace game
