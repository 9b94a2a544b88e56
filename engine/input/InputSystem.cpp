/*
 * Runs one input frame as a pipeline: backend poll, touch emulation, then the process-wide
 * InputState, which is cleared whenever an InputSystem is constructed.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<ScriptedInput>();
    InputState::Current().Clear();
}

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Get() { return *Runtime::Get().GetOrAddSystem<InputSystem>(); }

InputSystem* InputSystem::Current() { return Runtime::Get().GetSystem<InputSystem>(); }

// The returned reference is good only as long as the new system, which owns the script.
ScriptedInput& InputSystem::UseScript() {
    if (InputSystem* old = Current()) Runtime::Get().RemoveSystem(old);
    auto* sys = Runtime::Get().AddSystem<InputSystem>(std::make_unique<ScriptedInput>());
    return *sys->backendAs<ScriptedInput>();
}

void InputSystem::EarlyUpdate() {
    // Both lists are emptied first because Poll and Translate append to them.
    raw_.clear();
    events_.clear();
    backend_->Poll(raw_);
    emulation_.Translate(raw_, events_);
    InputState::Current().Update(events_, Time::unscaledDeltaTime());
}

}  // namespace engine
