/*
 * Connects scene changes and loading progress to the crossfade overlay. Awake claims the single
 * instance, keeps it across scene loads and registers the loading handlers; the start, end and
 * progress calls then pass through to the crossfade.
 */
#include "game/screens/SceneTransitionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "game/persistence/LoadingProgress.h"
#include "game/screens/Crossfade.h"

namespace game {

void SceneTransitionManager::Awake() {
    // A second instance stops here, before it can replace the handlers of the first.
    if (!ClaimInstance()) return;
    engine::DontDestroyOnLoad(gameObject());
    setBarForCrossfadeVisible = [self = engine::Ref<SceneTransitionManager>(this)] {
        if (self && self->crossfade) self->crossfade->IncreaseProgressBarValue(0.2f);
    };
    // The save load and the offline catch-up report here.
    LoadingProgress::SetHandlers(
        [](float value) {
            // Looked up at each report, so one that arrives without a living manager is ignored.
            if (Instance) Instance->UpdateProgressBarValue(value);
        },
        [] {
            if (Instance) Instance->EndSceneTransition();
        });
}

void SceneTransitionManager::OnDestroy() {
    // A duplicate being destroyed must leave the handlers of the living instance in place.
    if (Instance.get() != this) return;
    Instance = nullptr;
    LoadingProgress::ClearHandlers();
}

void SceneTransitionManager::StartSceneTransition(const engine::Action<>& event, bool isProgressBarVisible) {
    if (!crossfade) return;
    crossfade->ResetProgressBar();
    crossfade->SetProgressBarVisible(isProgressBarVisible);
    crossfade->StartCrossFade(event, setBarForCrossfadeVisible);
}

void SceneTransitionManager::EndSceneTransition(const engine::Action<>& event) {
    if (crossfade) crossfade->EndCrossFade(event);
}

void SceneTransitionManager::UpdateProgressBarValue(float value) {
    if (crossfade) crossfade->IncreaseProgressBarValue(value);
}

}  // namespace game
