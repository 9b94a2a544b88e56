#pragma once
// The input facility in the frame loop. In EarlyUpdate (before physics and every component) it polls
// the backend, adds the mouse-as-touch events (TouchEmulation) and rebuilds the frame's InputState
// that the Input facade reads.
// Desktop: Runtime::Get().AddSystem<InputSystem>(std::make_unique<SdlInputBackend>());
// Tests: ScriptedInput& script = InputSystem::UseScript();
// InputSystem::Get() makes one with an empty script (no input at all) when none exists.
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/InputBackend.h"
#include "engine/input/TouchEmulation.h"

namespace engine {

class ScriptedInput;

class InputSystem final : public System {
public:
    static constexpr int kOrder = -1000;

    explicit InputSystem(std::unique_ptr<InputBackend> backend = nullptr);
    ~InputSystem() override;

    static InputSystem& Get();
    static InputSystem* Current();
    // Replaces any input system with one reading a fresh script, and returns the script.
    static ScriptedInput& UseScript();

    InputBackend& backend() { return *backend_; }
    template <typename T>
    T* backendAs() {
        return dynamic_cast<T*>(backend_.get());
    }
    TouchEmulation& emulation() { return emulation_; }
    const TouchEmulation& emulation() const { return emulation_; }

    int Order() const override { return kOrder; }
    void EarlyUpdate() override;

private:
    std::unique_ptr<InputBackend> backend_;
    TouchEmulation emulation_;
    std::vector<InputEvent> raw_;
    std::vector<InputEvent> events_;
};

}  // namespace engine
