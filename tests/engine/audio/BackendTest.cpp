/*
 * Runs the audio system on the SDL backend with the driver picked through an environment variable.
 * With SDL's dummy driver, a device thread pulls from the mixer by itself, so the test watches the
 * mixer's frame count rather than pulling. With a driver that does not exist, the system falls
 * back to the null backend and sound follows frame time. In both tests the variable is set before
 * the system is added, and it outlives every check.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "AudioTestKit.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audio_test;

namespace {
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            // Copied into a string before setenv runs, because the memory getenv returned may
            // change once the variable is set.
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Keeps the pointer rather than a copy, so the name must outlive this object; the tests pass
    // literals.
    const char* name_;
    // Tells a variable that was set but empty, which is restored, from one that was not set, which
    // is removed.
    bool had_ = false;
    std::string old_;
};
}  // namespace

TEST(SdlAudio, DummyDriverOpensPullsFromTheMixerAndCloses) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    auto* sys = Runtime::Get().AddSystem<AudioSystem>(std::make_unique<SdlAudioBackend>());
    ASSERT_FALSE(sys->fellBack()) << sys->backend().error();
    auto* sdl = sys->backendAs<SdlAudioBackend>();
    ASSERT_NE(sdl, nullptr);
    EXPECT_TRUE(sdl->isOpen());
    EXPECT_EQ(sdl->driver(), "dummy");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    AudioSource* s = Source(Constant(0.2f, 5.0f));
    s->Play();
    // The device thread pulls on its own; give it up to two seconds to do so.
    for (int i = 0; i < 200 && sys->mixer().framesRendered() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(sys->mixer().framesRendered(), 0u);
    EXPECT_TRUE(s->isPlaying());

    sdl->Close();
    EXPECT_FALSE(sdl->isOpen());
    // Counted only after Close() returns: if the device thread were still pulling, the count would
    // grow during the 50 ms wait.
    const uint64_t after = sys->mixer().framesRendered();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(sys->mixer().framesRendered(), after);
}

TEST(SdlAudio, UnavailableDeviceFallsBackToNullWithOneWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    auto* sys = Runtime::Get().AddSystem<AudioSystem>(std::make_unique<SdlAudioBackend>());
    EXPECT_TRUE(sys->fellBack());
    EXPECT_EQ(std::string(sys->backend().name()), "null");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not open the sound device"));

    // Sound still behaves: a clip plays and ends on frame time.
    AudioSource* s = Source(Constant(0.2f, 0.1f));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Three frames of 0.05 s make 0.15 s, past the end of the 0.1 s clip.
    HeadlessRunner(0.05f).RunFrames(3);
    EXPECT_FALSE(s->isPlaying());
}
