#pragma once
// A scripted run of the game program with more say than PlayScript: `setUp` adjusts the program's
// options (a window, developer mode), and `started` runs once the program has started and before
// the script plays, to add systems that watch the game frame by frame.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/aquarium/GameApp.h"
#include "engine/core/Runtime.h"
#include "tests/e2e/E2eKit.h"

namespace e2e {

inline int PlayWatched(const std::string& dir, const std::string& script,
                       const std::function<void(app::AppOptions&)>& setUp,
                       const std::function<void()>& started = {}) {
    engine::Runtime::Get().Reset();
    const std::string path = (std::filesystem::path(dir) / "play.txt").string();
    std::ofstream(path) << script;
    app::AppOptions options;
    options.dataDir = dir;
    options.headless = true;
    options.fixedDt = Frame;
    options.inputScript = path;
    if (setUp) setUp(options);
    app::GameApp game;
    if (!game.Start(options)) return 1;
    if (started) started();
    return game.Run();
}

}  // namespace e2e
