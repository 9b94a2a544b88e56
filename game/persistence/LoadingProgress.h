#pragma once
// Where loading reports to the loading screen: the bar's value and the end of the screen. The
// screen registers its handlers; with none registered the calls only remember what was reported,
// so loading runs the same with or without a screen (tests, the simulator).
#include <functional>

namespace game {

class LoadingProgress {
public:
    static void SetHandlers(std::function<void(float)> onProgress, std::function<void()> onEnd);
    static void ClearHandlers();

    // UpdateProgressBarValue of the loading screen.
    static void Report(float value);
    // EndSceneTransition of the loading screen.
    static void End();

    static float LastReported();
    static int ReportCount();
    static int EndCount();
};

}  // namespace game
