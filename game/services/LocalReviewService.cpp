/*
 * Shows a rating prompt in two steps and appends the player's answer to a file. The request step
 * issues a numbered ticket, and the launch step accepts just the latest number and builds the
 * prompt. The prompt's component holds the caller's callback: a button records the stars and ends
 * the launch without an error, while destroying the prompt unanswered ends it with one. Both steps
 * refuse while a prompt is open.
 */
#include "game/services/LocalReviewService.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonDates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/localization/UpdateLanguageText.h"
#include "game/services/PromptPanel.h"

namespace game {

namespace {

using engine::UiFactory;
using ErrorCode = ReviewService::ErrorCode;

// Ends the launch when the player answers, or with an error when the prompt is taken away unanswered.
class RatingPrompt : public engine::Component {
public:
    std::function<void(ErrorCode)> done;
    // A plain pointer back to the service that opened the prompt, so the service has to outlive
    // the prompt.
    const LocalReviewService* service = nullptr;

    void Answer(int stars) {
        if (service) service->RecordAnswer(stars);
        // Success means the prompt was answered. "Not now" ends the same way, and so does an
        // answer that could not be written to the file.
        Finish(ErrorCode::NoError);
        engine::Destroy(gameObject());
    }
    void OnDestroy() override { Finish(ErrorCode::PromptClosedBySceneChange); }

private:
    void Finish(ErrorCode code) {
        if (!done) return;
        // Emptying the member before the call keeps a launch from ending twice: the OnDestroy that
        // follows an answer finds no callback and returns.
        auto d = std::move(done);
        done = nullptr;
        d(code);
    }
};

}  // namespace

const char* ToString(ReviewService::ErrorCode code) {
    switch (code) {
        case ErrorCode::NoError: return "NoError";
        case ErrorCode::NoPrompt: return "NoPrompt";
        case ErrorCode::PromptAlreadyOpen: return "PromptAlreadyOpen";
        case ErrorCode::PromptClosedBySceneChange: return "PromptClosedBySceneChange";
        case ErrorCode::InvalidRequest: return "InvalidRequest";
    }
    return "Unknown";
}

void LocalReviewService::RequestReviewFlow(std::function<void(ErrorCode, ReviewRequest)> done) {
    if (prompt_) {
        done(ErrorCode::PromptAlreadyOpen, {});
        return;
    }
    // Counting up before use makes the first id 1, so 0 is never issued and the launch can reject
    // it.
    done(ErrorCode::NoError, ReviewRequest{++lastRequest_});
}

void LocalReviewService::LaunchReviewFlow(ReviewRequest request, std::function<void(ErrorCode)> done) {
    // A newer request replaces the older one: after ids 1 and 2 were issued, launching with 1 is
    // refused.
    if (request.id <= 0 || request.id != lastRequest_) {
        done(ErrorCode::InvalidRequest);
        return;
    }
    if (prompt_) {
        done(ErrorCode::PromptAlreadyOpen);
        return;
    }
    const PromptPanel look = PromptPanel::Build("RatingPrompt", 950, {860.0f, 520.0f}, "RateTitle", "RateBody", 80.0f);
    prompt_ = look.canvas->gameObject();
    auto* prompt = prompt_->AddComponent<RatingPrompt>();
    prompt->done = std::move(done);
    prompt->service = this;
    engine::Ref<RatingPrompt> ref = prompt;
    engine::Transform* panel = look.panel;

    for (int stars = 1; stars <= 5; ++stars) {
        engine::Button* star = UiFactory::CreateButton("Star " + std::to_string(stars), panel,
                                                       "\u2605", {112.0f, 112.0f});
        star->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.10f});
        star->transform()->Find("Label")->GetComponent<engine::Text>()->SetColor({1.0f, 0.83f, 0.35f, 1});
        star->transform()->Find("Label")->GetComponent<engine::Text>()->SetFontSize(64.0f);
        // Centres the row on the third star: star 1 lands at x = -264, star 3 at 0 and star 5 at
        // 264. The step of 132 leaves a gap of 20 between buttons 112 wide.
        star->GetComponent<engine::RectTransform>()->SetAnchoredPosition({(stars - 3) * 132.0f, -50.0f});
        // stars is copied into the lambda, so each button reports its own number after the loop
        // has ended.
        star->onClick.Add([ref, stars] {
            if (ref) ref->Answer(stars);
        });
    }
    engine::Button* later = UiFactory::CreateButton("NotNow", panel, "", {360.0f, 88.0f});
    later->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.16f});
    later->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, -185.0f});
    LocalizeLabel(later->transform()->Find("Label")->GetComponent<engine::Text>(), "RateLater");
    later->onClick.Add([ref] {
        if (ref) ref->Answer(0);
    });
}

void LocalReviewService::RecordAnswer(int stars) const {
    if (dataFolder_.empty()) return;
    const std::filesystem::path path = std::filesystem::path(dataFolder_) / FileName;
    // Append mode keeps earlier answers and creates the file when it is missing, but not its
    // folder; a failed open is logged and the answer dropped.
    std::ofstream out(path, std::ios::app);
    if (!out) {
        engine::Log::Warning("Could not write the rating answer to " + path.string());
        return;
    }
    out << "{\"time\":" << engine::WriteRecordDate(engine::Clock::UtcNow()) << ",\"stars\":" << stars << "}\n";
}

}  // namespace game
