#pragma once
// The long-lived driver of the loading overlay. One instance survives scene loads; a second one
// destroys its own object. Loading reports to it through LoadingProgress (the save load and the
// offline catch-up fill the bar and end the transition).
//
//   StartSceneTransition(event, true): bar back to a fifth, label and bar shown, fade in; once the
//       screen is covered the bar is raised to at least a fifth and `event` runs.
//   EndSceneTransition(event): fade out; once clear, `event` runs.
#include <functional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace game {

class Crossfade;

class SceneTransitionManager : public engine::SingleInstance<SceneTransitionManager> {
public:
    static inline engine::Ref<SceneTransitionManager>& Instance = instance_;

    engine::Ref<game::Crossfade> crossfade;
    std::string startSceneTransitionAnimation = "StartSceneChange";
    std::string endSceneTransitionAnimation = "EndSceneChange";
    // Raises the bar to a fifth; made when the component is created.
    std::function<void()> setBarForCrossfadeVisible;

    void Awake() override;
    void OnDestroy() override;

    void StartSceneTransition(const engine::Action<>& event, bool isProgressBarVisible);
    void EndSceneTransition(const engine::Action<>& event);
    void EndSceneTransition() { EndSceneTransition(engine::Action<>()); }
    // A loading step's progress, 0..1.
    void UpdateProgressBarValue(float value);
};

}  // namespace game
