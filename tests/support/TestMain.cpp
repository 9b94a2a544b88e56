// Shared test main: quiet log echo and a clean engine before and after every case.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {
class EngineReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::Runtime::Get().Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Runtime::Get().Reset(); }
};
}  // namespace

int main(int argc, char** argv) {
    // The shipped content and no sound card, unless the caller chose otherwise.
    setenv("AQ_CONTENT_DIR", AQ_CONTENT_DIR, 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The software GL driver starts a thread per core for every window; with the suite running
    // several picture tests at once that swamps the machine, so each window gets a few.
    setenv("LP_NUM_THREADS", "4", 0);
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineReset);
    return RUN_ALL_TESTS();
}
