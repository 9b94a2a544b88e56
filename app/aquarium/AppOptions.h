#pragma once
// The flags of the game program.
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    std::string dataDir;       // where progress is kept
    std::string contentDir;    // empty: the shipped content
    bool headless = false;     // no window, no GPU, no sound device
    int frames = -1;           // quit after this many frames; -1 runs until the player quits
    float fixedDt = 0.0f;      // > 0: every frame lasts this many seconds of game time
    std::string screenshot;    // PNG of the last frame
    std::string inputScript;   // commands played as input, one a line (InputScript.h)
    int width = 1280;
    int height = 720;
    // A fixed view for pictures of the game: the main camera at `viewFrom` looking at `viewAt`
    // (world metres), or beside the first fish of species `viewFish`. Off when hasView is false.
    bool hasView = false;
    float viewFrom[3] = {0, 0, 0};
    float viewAt[3] = {0, 0, 0};
    std::string viewFish;
    bool developer = false;    // developer mode: the developer panel opens with F2
    // For pictures of the inspector: opens it on the first fish of a species ("Guppy"), the first
    // placed item of a catalogue id ("heater"), or a fish of a species made dead first ("dead:Guppy").
    std::string inspect;
    // Empty: rewarded videos are the game's own clips. Otherwise every video ends this way, without
    // a clip: "completed", "skipped", "failed", "closed-early" or "never-ready" (for tests).
    std::string adVideo;
    // For pictures of dirty glass: "dirty" makes every pane of the bench tank fully dirty; "cleaning"
    // also takes up the cleaning tool, so that a tap on a pane starts cleaning it.
    std::string glass;
    bool help = false;
};

// The default data folder: $XDG_DATA_HOME/aquarium, else ~/.local/share/aquarium (else ./aquarium-data).
std::string DefaultDataDir();

// Reads the flags (without the program name). False with a one-line reason in `error` for an
// unknown flag, a missing or malformed value.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);

const char* AppUsage();

}  // namespace app
