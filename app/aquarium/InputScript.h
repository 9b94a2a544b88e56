#pragma once
// Scripted play: the game driven from a text file, one command a line, each run in order at a frame
// boundary ("#" starts a comment). Coordinates are window pixels with the origin at the top left.
//
//   wait N                   let N frames pass
//   tap X Y                  press and release the mouse there (2 frames)
//   drag X1 Y1 X2 Y2 N       press at the first point, move in N steps, release at the second
//   wheel N                  N notches of the wheel (1 frame)
//   key NAME                 press and release a key (2 frames): Escape, F2, A, Return, Backspace...
//   text STRING              type the rest of the line into the focused field (1 frame)
//   tap-widget PATH          tap the centre of the active element at that scene path
//   tap-text TEXT            tap the first active, pressable element whose text (or a child's) is TEXT
//   tap-object NAME          tap the first active scene object of that name a tap into the tank can
//                            reach (a fish "Fish Guppy", a placed item), where the camera shows it
//   screenshot FILE          write the last frame as PNG
//   dump-ui FILE             write every active element as JSON (path, text, rect, interactable)
//   quit                     end the run (so does the end of the file)
//
// An unknown command or a bad number is refused when the file is read; a widget or text that cannot
// be found stops the run. Either way the message names the line.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ScriptedInput;
}

namespace app {

class InputScript {
public:
    struct Command {
        int line = 0;
        std::string name;
        std::vector<float> numbers;
        std::string text;  // the rest of the line for text, tap-widget, tap-text, tap-object, screenshot, dump-ui, key
    };
    enum class Status { Running, Finished, Failed };

    // False with "line N: ..." in `error` for the first bad line.
    static bool Parse(std::string_view text, InputScript& out, std::string& error);
    static bool Load(const std::string& file, InputScript& out, std::string& error);

    // Runs every command due before the next frame. Running: play a frame; Finished: quit was
    // reached or the script ran out; Failed: `error` names the line.
    Status BeforeFrame(engine::ScriptedInput& input, std::string& error);
    // Counts the frame that was just played.
    void AfterFrame() {
        if (framesToWait_ > 0) --framesToWait_;
    }

    const std::vector<Command>& Commands() const { return commands_; }

private:
    Status Run(const Command& c, engine::ScriptedInput& input, std::string& error);

    std::vector<Command> commands_;
    size_t next_ = 0;
    int framesToWait_ = 0;
};

}  // namespace app
