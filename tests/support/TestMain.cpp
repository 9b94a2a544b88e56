// Shared test main: quiet log echo and a clean engine before and after every case.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {
class EngineReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::Runtime::Get().Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Runtime::Get().Reset(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineReset);
    return RUN_ALL_TESTS();
}
