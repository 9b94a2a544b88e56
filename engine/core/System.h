#pragma once
// A facility that plugs into the frame loop (input, physics, audio, rendering, UI).
// Frame order: EarlyUpdate -> FixedStep (per 0.02 s of scaled time) -> components' Update ->
// routines -> delayed calls -> LateUpdate -> PreRender -> Render -> EndFrame -> destroy flush.
namespace engine {

class System {
public:
    virtual ~System() = default;
    virtual void EarlyUpdate() {}
    // One fixed step of `dt` scaled seconds, before the components' FixedUpdate of that step.
    virtual void FixedStep(float /*dt*/) {}
    // After the components' FixedUpdate of a step (physics delivers its callbacks here).
    virtual void AfterFixedStep() {}
    virtual void PreRender() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Lower numbers run first within each phase.
    virtual int Order() const { return 0; }
};

}  // namespace engine
