#pragma once
// The full-screen loading overlay: a group whose alpha is the fade (0 clear, 1 covering), a progress
// bar and the loading label with its cycling dots. Fades are tweens on real time so that they finish while
// the game is paused (the pause screen's exit fades out at time scale 0).
//
// The bar fill's width is the progress, maxProgressBarWidth for a full bar; during one transition it
// only grows. The label and the bar are shown or hidden together.
#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Crossfade : public engine::Component {
public:
    static constexpr float FadeSeconds = 1.0f;

    engine::Ref<engine::CanvasGroup> myCanvasGroup;
    engine::Ref<engine::RectTransform> progressBarFillRect;
    engine::Ref<engine::Text> loadingText;
    // The bar's frame (shown and hidden with the label); the fill's parent when left unset.
    engine::Ref<engine::GameObject> progressBarRoot;
    float maxProgressBarWidth = 1200.0f;
    float currentProgress = 0.0f;

    // currentProgress := a fifth of a full bar, and the fill shows it.
    void ResetProgressBar();
    // Label := the localized "TextLoading" followed by "..."; label and bar shown or hidden.
    void SetProgressBarVisible(bool visible);
    // Fades in over a second; once covering: starts the loading dots, runs onCrossfadeFill, then
    // raises eventToDo.
    void StartCrossFade(engine::Action<> eventToDo, std::function<void()> onCrossfadeFill);
    // Stops the dots and fades out over a second; once clear: hides the label and raises eventToDo.
    void EndCrossFade(engine::Action<> eventToDo);
    // The bar grows to `value` of a full bar; never shrinks.
    void IncreaseProgressBarValue(float value);

    // The fraction of a full bar shown now (0..1).
    float ProgressFraction() const;
    bool IsFading() const { return fade_.IsActive(); }

private:
    void FadeTo(float target, std::function<void()> onComplete);
    engine::Routine LoadingTextRoutine();
    void ApplyProgress();
    void StopLoadingText();
    engine::GameObject* BarRoot() const;

    engine::Tween fade_;
    engine::RoutineHandle loadingTextRoutine_;
};

}  // namespace game
