/*
 * Runs the loading overlay by combining one alpha tween, one label coroutine and a bar width.
 * StartCrossFade and EndCrossFade both go through FadeTo, which keeps a single fade alive and runs
 * their follow-up work when it completes. The dots run from the end of the fade-in until the next
 * EndCrossFade, and progress calls change only currentProgress and the fill.
 */
#include "game/screens/Crossfade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

void Crossfade::ResetProgressBar() {
    // With the default width of 1200 the bar starts at 240.
    currentProgress = maxProgressBarWidth * 0.2f;
    ApplyProgress();
}

void Crossfade::SetProgressBarVisible(bool visible) {
    if (loadingText) {
        loadingText->SetText(LocalizedTexts::Get("TextLoading") + "...");
        loadingText->gameObject()->SetActive(visible);
    }
    if (engine::GameObject* bar = BarRoot()) bar->SetActive(visible);
}

void Crossfade::StartCrossFade(engine::Action<> eventToDo, std::function<void()> onCrossfadeFill) {
    // The raw `this` is safe in the callback because FadeTo checks its own Ref before running it.
    FadeTo(1.0f, [this, eventToDo = std::move(eventToDo), onCrossfadeFill = std::move(onCrossfadeFill)] {
        // Ends a routine left from an earlier fade-in; two at once would both write the label.
        StopLoadingText();
        loadingTextRoutine_ = StartCoroutine(LoadingTextRoutine());
        if (onCrossfadeFill) onCrossfadeFill();
        eventToDo.Invoke();
    });
}

void Crossfade::EndCrossFade(engine::Action<> eventToDo) {
    StopLoadingText();
    FadeTo(0.0f, [this, eventToDo = std::move(eventToDo)] {
        if (loadingText) loadingText->gameObject()->SetActive(false);
        eventToDo.Invoke();
    });
}

void Crossfade::IncreaseProgressBarValue(float value) {
    // After a reset to 240 of 1200, a value of 0.1 (120) changes nothing, while 0.5 moves the bar
    // to 600.
    currentProgress = std::max(currentProgress, maxProgressBarWidth * value);
    ApplyProgress();
}

float Crossfade::ProgressFraction() const {
    return maxProgressBarWidth > 0 ? currentProgress / maxProgressBarWidth : 0.0f;
}

void Crossfade::FadeTo(float target, std::function<void()> onComplete) {
    if (!myCanvasGroup) {
        // Without a group there is nothing to fade, but the callers' next steps still have to run,
        // so they run at once.
        if (onComplete) onComplete();
        return;
    }
    // A new fade replaces one still running (its completion is dropped with it).
    engine::Tween::Kill(myCanvasGroup.get());
    // Covering (or on its way to it) the overlay takes the touches; once clear it lets them through.
    if (target > 0.0f) myCanvasGroup->SetBlocksRaycasts(true);
    engine::Ref<Crossfade> self = this;
    fade_ = engine::Tween::Alpha(myCanvasGroup.get(), target, FadeSeconds)
                .SetEase(engine::Ease::Linear)
                .SetUnscaledTime()
                .OnComplete([self, target, onComplete = std::move(onComplete)] {
                    if (!self) return;
                    // Touches are let through before the completion runs, and only after a fade to
                    // clear.
                    if (target <= 0.0f && self->myCanvasGroup) self->myCanvasGroup->SetBlocksRaycasts(false);
                    if (onComplete) onComplete();
                });
}

engine::Routine Crossfade::LoadingTextRoutine() {
    const std::string text = LocalizedTexts::Get("TextLoading");
    int dots = 3;
    while (true) {
        // Starting from 3 the count wraps to 0, which is raised to 1, so the label cycles through
        // 1, 2, 3, 1 dots, one step a second.
        dots = (dots + 1) % 4;
        if (dots < 2) dots = 1;
        if (loadingText) loadingText->SetText(text + std::string(static_cast<size_t>(dots), '.'));
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

void Crossfade::ApplyProgress() {
    if (!progressBarFillRect) return;
    progressBarFillRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, currentProgress);
}

// The handle is emptied so that a second call finds nothing to stop.
void Crossfade::StopLoadingText() {
    if (loadingTextRoutine_) StopCoroutine(loadingTextRoutine_);
    loadingTextRoutine_ = {};
}

engine::GameObject* Crossfade::BarRoot() const {
    if (progressBarRoot) return progressBarRoot.get();
    if (!progressBarFillRect) return nullptr;
    engine::Transform* parent = progressBarFillRect->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

}  // namespace game
