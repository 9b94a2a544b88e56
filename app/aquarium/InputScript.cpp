/*
 * Reads a play script into a list of commands and feeds them to the game between frames. Parse
 * checks each line against a table of shapes, so Run can index the numbers and look up the key
 * without testing again. Run queues input and sets framesToWait_ to the frames that input needs;
 * BeforeFrame issues commands while that count is zero, and AfterFrame lowers it. Script
 * coordinates start at the top left and are flipped to the engine's bottom-left origin just before
 * use.
 */
#include "app/aquarium/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/aquarium/ItemLayers.h"
#include "game/interaction/PlayerExactLook.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiDump.h"

namespace app {

namespace {

// A command takes either numbers or text: when wantsText is true, the count is not looked at.
struct Shape {
    const char* name;
    int numbers;     // how many numbers follow
    bool wantsText;  // the rest of the line is one argument
};
// A new command needs an entry here and a branch in Run. With the entry alone it would parse, then
// do nothing and take no frames.
constexpr Shape kShapes[] = {
    {"wait", 1, false},       {"tap", 2, false},        {"drag", 5, false},       {"wheel", 1, false},
    {"key", 0, true},         {"text", 0, true},        {"tap-widget", 0, true},  {"tap-text", 0, true},
    {"screenshot", 0, true},  {"dump-ui", 0, true},     {"quit", 0, false},       {"tap-object", 0, true},
};

// Dropping "\r" lets files with Windows line ends parse. The result still points into the caller's
// text and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole word has to be a number, so "12px" is refused; "inf" and "nan" are read by from_chars
// and then refused as not finite.
bool ReadNumber(std::string_view word, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The height is read on each call, so a resized window is followed. At height 720, y 100 becomes
// 620.
engine::Vector2 FromWindow(float x, float y) { return {x, static_cast<float>(engine::Screen::height()) - y}; }

// Where the main camera shows the first active object named `name` that a tap into the tank reaches:
// the middle of its collider on screen, off the interface, with nothing in front of it for the tap's
// ray and within that ray's reach. None when every such object is hidden, off screen or too far.
std::optional<engine::Vector2> ObjectOnScreen(const std::string& name) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const auto* look = camera->GetComponent<game::PlayerExactLook>();
    // Uses the range of the camera's own look component when it has one, so the script reaches no
    // farther than that; 100 stands in otherwise.
    const float reach = look ? look->range : 100.0f;
    // BaseItem and AquariumBackground are in the mask so that they can stop the ray: an object
    // behind them is then not reported.
    const uint32_t mask = game::ItemLayers::PlacedObjectMask() | engine::LayerMask::GetMask({"BaseItem", "AquariumBackground"});
    const engine::EventSystem* events = engine::EventSystem::current();
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
        if (t->gameObject()->name() != name) continue;
        const engine::Collider* collider = t->GetComponentInChildren<engine::Collider>();
        if (!collider) continue;
        const engine::Vector3 s = camera->WorldToScreenPoint(collider->bounds().center);
        // A z of 0 or less lies behind the camera, where x and y can still look valid. The right
        // and top edges are excluded: at width 1280, x must be below 1280.
        if (s.z <= 0.0f || s.x < 0.0f || s.y < 0.0f || s.x >= static_cast<float>(engine::Screen::width()) ||
            s.y >= static_cast<float>(engine::Screen::height()))
            continue;
        const engine::Vector2 at{s.x, s.y};
        // An interface element at this point would take the tap, so the object counts as covered.
        if (events && !events->RaycastAll(at).empty()) continue;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(camera->ScreenPointToRay(s), hit, reach, mask) || !hit.collider) continue;
        const engine::Transform* struck = hit.collider->transform();
        // The collider struck may sit on a child, as the one aimed at may. A hit on anything else
        // means the view is blocked, and the search goes on with the next object of that name.
        if (struck == t || struck->IsChildOf(t)) return at;
    }
    return std::nullopt;
}

}  // namespace

bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
    // Clears the position and the wait as well as the commands, so a used script can be parsed
    // into again. After a failure, out holds the commands that came before the bad line.
    out = InputScript();
    int lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank lines and comments are counted too, so the number in a message matches the one in
        // an editor.
        ++lineNo;
        // A comment starts a line (text may contain "#", so only a leading one counts).
        std::string_view body = Trim(line);
        if (body.empty() || body.front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        const size_t space = body.find_first_of(" \t");
        Command c;
        c.line = lineNo;
        // For a command that stands alone, such as "quit", space is npos and substr takes the
        // whole body.
        c.name = std::string(body.substr(0, space));
        std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(body.substr(space));
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes)
            if (c.name == s.name) shape = &s;
        if (!shape) {
            error = "line " + std::to_string(lineNo) + ": unknown command '" + c.name + "'";
            return false;
        }
        if (shape->wantsText) {
            // "text" alone is accepted and types an empty string; the other text commands need
            // their argument.
            if (rest.empty() && c.name != "text") {
                error = "line " + std::to_string(lineNo) + ": " + c.name + " needs an argument";
                return false;
            }
            // "text" keeps its spaces as typed; only the one separating space was taken.
            c.text = c.name == "text" && space != std::string_view::npos ? std::string(body.substr(space + 1)) : std::string(rest);
            // Checked now because Run uses the lookup's result without a test.
            if (c.name == "key" && !engine::KeyCodeFromName(c.text)) {
                error = "line " + std::to_string(lineNo) + ": unknown key '" + c.text + "'";
                return false;
            }
        } else {
            std::istringstream words{std::string(rest)};
            for (std::string w; words >> w;) {
                float v = 0;
                if (!ReadNumber(w, v)) {
                    error = "line " + std::to_string(lineNo) + ": '" + w + "' is not a number";
                    return false;
                }
                c.numbers.push_back(v);
            }
            // The count must match exactly, since Run reads the numbers by fixed index.
            if (static_cast<int>(c.numbers.size()) != shape->numbers) {
                error = "line " + std::to_string(lineNo) + ": " + c.name + " takes " + std::to_string(shape->numbers) +
                        " number(s), not " + std::to_string(c.numbers.size());
                return false;
            }
            const bool wholeCount = c.name == "wait" || c.name == "drag";
            const float count = c.numbers.empty() ? 0 : c.numbers.back();
            // The frame count is the last number: the only one for wait, the fifth for drag. wait
            // may be 0, but drag needs at least one step; "wait 2.5" fails the floor test, and the
            // upper limit keeps the later cast to int in range. Other commands may use fractions.
            if (wholeCount && (count < (c.name == "drag" ? 1 : 0) || count != std::floor(count) || count > 1e7f)) {
                error = "line " + std::to_string(lineNo) + ": " + c.name + " needs a whole number of frames, not '" +
                        std::to_string(count) + "'";
                return false;
            }
        }
        out.commands_.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return true;
}

bool InputScript::Load(const std::string& file, InputScript& out, std::string& error) {
    // Binary mode hands the bytes over unchanged on every platform; Trim deals with the line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), out, error);
}

InputScript::Status InputScript::BeforeFrame(engine::ScriptedInput& input, std::string& error) {
    // Commands that take no frames, such as "screenshot" or "wait 0", run one after another in a
    // single call. A tap sets the count to 2, so this returns Running for two frames while
    // AfterFrame lowers it to 0, and the third call issues the next command.
    while (framesToWait_ == 0) {
        // Reached only when the wait is over, so the frames of the last command are played before
        // the script ends.
        if (next_ >= commands_.size()) return Status::Finished;
        const Command& c = commands_[next_++];
        const Status s = Run(c, input, error);
        if (s != Status::Running) return s;
    }
    return Status::Running;
}

InputScript::Status InputScript::Run(const Command& c, engine::ScriptedInput& input, std::string& error) {
    const std::string where = "line " + std::to_string(c.line) + ": ";
    auto tapAt = [&](engine::Vector2 screen) {
        // Moves the pointer first so that it is already in place for the click. The two frames
        // cover the press and the release.
        input.Next().MouseMove(screen).Click(screen);
        framesToWait_ = 2;
    };
    if (c.name == "wait") {
        framesToWait_ = static_cast<int>(c.numbers[0]);
    } else if (c.name == "tap") {
        tapAt(FromWindow(c.numbers[0], c.numbers[1]));
    } else if (c.name == "drag") {
        const int steps = static_cast<int>(c.numbers[4]);
        input.Next().MouseDrag(FromWindow(c.numbers[0], c.numbers[1]), FromWindow(c.numbers[2], c.numbers[3]), steps);
        // Two frames more than the steps, for the press and the release: a drag in 10 steps waits
        // 12 frames.
        framesToWait_ = steps + 2;
    } else if (c.name == "wheel") {
        input.Next().Wheel(c.numbers[0]);
        framesToWait_ = 1;
    } else if (c.name == "key") {
        input.Next().KeyPress(*engine::KeyCodeFromName(c.text));
        framesToWait_ = 2;
    } else if (c.name == "text") {
        input.Next().Text(c.text);
        framesToWait_ = 1;
    } else if (c.name == "tap-widget" || c.name == "tap-text") {
        // Collected afresh for each command, because earlier ones may have changed the screen. w
        // points into this vector, which therefore has to live until the tap is queued.
        const std::vector<engine::UiWidgetInfo> widgets = engine::UiDump::Collect();
        const engine::UiWidgetInfo* w = c.name == "tap-widget" ? engine::UiDump::FindByPath(widgets, c.text)
                                                               : engine::UiDump::FindPressableWithText(widgets, c.text);
        if (!w) {
            error = where + (c.name == "tap-widget" ? "no active widget at " : "no active, pressable widget shows ") + c.text;
            return Status::Failed;
        }
        // Widget rectangles use the top-left origin like the script, so the centre is flipped: y
        // 100 with height 40 gives 120, or 600 on a screen 720 high.
        tapAt(FromWindow(w->rect.x + w->rect.width * 0.5f, w->rect.y + w->rect.height * 0.5f));
    } else if (c.name == "tap-object") {
        const std::optional<engine::Vector2> at = ObjectOnScreen(c.text);
        if (!at) {
            error = where + "no object named " + c.text + " can be tapped where the camera looks";
            return Status::Failed;
        }
        // Not flipped: ObjectOnScreen already returns engine screen coordinates.
        tapAt(*at);
    } else if (c.name == "screenshot") {
        // Sets no wait, so the next command runs before another frame is played. A tap just before
        // it has had its two frames by now, so their effect can be in the picture.
        if (!engine::Screenshot::Capture(c.text)) {
            error = where + "the screenshot " + c.text + " could not be written";
            return Status::Failed;
        }
    } else if (c.name == "dump-ui") {
        std::ofstream out(c.text, std::ios::binary | std::ios::trunc);
        out << engine::UiDump::ToJson(engine::UiDump::Collect()) << "\n";
        // Tested after the write, since a file that could not be opened leaves the stream failed
        // here as well.
        if (!out) {
            error = where + "cannot write " + c.text;
            return Status::Failed;
        }
    } else if (c.name == "quit") {
        // Ends the run at this frame boundary; commands after it are not issued.
        return Status::Finished;
    }
    return Status::Running;
}

}  // namespace app
