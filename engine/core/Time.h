#pragma once
// Frame time. Scaled values follow the time scale; unscaled ones are real frame time.
// Inside FixedUpdate, deltaTime() is the fixed step, as the game code expects.
namespace engine {

class Time {
public:
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float unscaledDeltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static int frameCount();
    static float fixedDeltaTime() { return 0.02f; }
    static float fixedTime();
    static float realtimeSinceStartup();

    // Runtime only.
    static void BeginFrame(double unscaledDt);
    static void SetInFixedStep(bool inFixed);
    static void AdvanceFixed();
    static void Reset();
};

}  // namespace engine
