/*
 * Keeps the clocks of the running frame in one shared record, which BeginFrame advances and the
 * getters read. While the fixed-step flag is set, deltaTime, time and timeAsDouble answer from the
 * fixed clock, which AdvanceFixed moves on by 0.02 s. Reset restores the record but leaves the
 * start point of realtimeSinceStartup alone.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {
namespace {
struct TimeState {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float delta = 0, unscaledDelta = 0, scale = 1;
    int frame = 0;
    bool inFixed = false;
};
TimeState g;
const auto g_start = std::chrono::steady_clock::now();
}  // namespace

float Time::deltaTime() { return g.inFixed ? fixedDeltaTime() : g.delta; }
float Time::time() { return static_cast<float>(g.inFixed ? g.fixedTime : g.time); }
double Time::timeAsDouble() { return g.inFixed ? g.fixedTime : g.time; }
float Time::timeScale() { return g.scale; }
// A negative scale becomes 0: scaled time can stop but not run backwards. deltaTime follows from
// the next BeginFrame.
void Time::SetTimeScale(float scale) { g.scale = scale < 0 ? 0 : scale; }
float Time::unscaledDeltaTime() { return g.unscaledDelta; }
float Time::unscaledTime() { return static_cast<float>(g.unscaledTime); }
double Time::unscaledTimeAsDouble() { return g.unscaledTime; }
int Time::frameCount() { return g.frame; }
float Time::fixedTime() { return static_cast<float>(g.fixedTime); }
float Time::realtimeSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - g_start).count();
}

void Time::BeginFrame(double unscaledDt) {
    g.unscaledDelta = static_cast<float>(unscaledDt);
    g.delta = static_cast<float>(unscaledDt * g.scale);
    g.unscaledTime += unscaledDt;
    g.time += unscaledDt * g.scale;
    g.frame += 1;
}
void Time::SetInFixedStep(bool inFixed) { g.inFixed = inFixed; }
void Time::AdvanceFixed() { g.fixedTime += fixedDeltaTime(); }
void Time::Reset() { g = TimeState{}; }

}  // namespace engine
