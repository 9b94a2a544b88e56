/*
 * Answers the game's input questions from the current InputState, with key, mouse, touch and text
 * calls passing almost straight through. Axis reads go through ReadAxis, which handles unknown
 * names, and the pointer's visibility is kept here rather than in InputState.
 */
#include "engine/input/Input.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
const InputState& State() { return InputState::Current(); }

float ReadAxis(std::string_view name, bool raw) {
    float v = 0.0f;
    if (State().Axis(name, raw, v)) return v;
    static std::set<std::string, std::less<>> reported;
    // Registered when an unknown name first turns up, as both statics are created on that first
    // pass.
    static StaticReset reset([] { reported.clear(); });
    // insert reports true the first time a name is added, so an unknown axis read in each frame
    // logs once, until the reset empties the set.
    if (reported.insert(std::string(name)).second) Log::Error(Str("Input axis ", name, " is not set up"));
    return 0.0f;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& t = State().touches();
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error(Str("Input.GetTouch(", index, ") with ", t.size(), " touches"));
        return Touch{};
    }
    return t[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) { return State().GetKeyDown(MouseButtonKey(button)); }
bool Input::GetMouseButton(int button) { return State().GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return State().GetKeyUp(MouseButtonKey(button)); }
Vector3 Input::mousePosition() { return State().mousePosition(); }
Vector2 Input::mouseScrollDelta() { return State().mouseScrollDelta(); }
bool Input::GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
bool Input::GetKey(KeyCode key) { return State().GetKey(key); }
bool Input::GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
bool Input::anyKey() { return State().anyKey(); }
bool Input::anyKeyDown() { return State().anyKeyDown(); }
const std::string& Input::inputString() { return State().inputString(); }
float Input::GetAxis(std::string_view axisName) { return ReadAxis(axisName, false); }
float Input::GetAxisRaw(std::string_view axisName) { return ReadAxis(axisName, true); }
void Input::ResetInputAxes() { InputState::Current().ResetAxes(); }

namespace {
bool g_cursorVisible = true;
StaticReset g_cursorReset([] { g_cursorVisible = true; });
}  // namespace

bool Input::cursorVisible() { return g_cursorVisible; }

// The flag is stored whether or not an InputSystem exists, so cursorVisible returns the last wish
// even when there is no backend to pass it to.
void Input::SetCursorVisible(bool visible) {
    g_cursorVisible = visible;
    if (InputSystem* system = InputSystem::Current()) system->backend().SetCursorVisible(visible);
}

}  // namespace engine
