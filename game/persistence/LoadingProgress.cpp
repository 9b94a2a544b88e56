/*
 * Passes the progress value and the end of loading to two optional handlers, and keeps the last
 * value and both call counts for later queries.
 */
#include "game/persistence/LoadingProgress.h"

#include "engine/core/Statics.h"

namespace game {
namespace {
std::function<void(float)> g_onProgress;
std::function<void()> g_onEnd;
float g_last = 0.0f;
int g_reports = 0;
int g_ends = 0;
engine::StaticReset g_reset([] {
    g_onProgress = nullptr;
    g_onEnd = nullptr;
    g_last = 0.0f;
    g_reports = 0;
    g_ends = 0;
});
}  // namespace

void LoadingProgress::SetHandlers(std::function<void(float)> onProgress, std::function<void()> onEnd) {
    g_onProgress = std::move(onProgress);
    g_onEnd = std::move(onEnd);
}
// Empty functions fail the checks in Report and End, so nothing is called afterwards.
void LoadingProgress::ClearHandlers() { SetHandlers(nullptr, nullptr); }

void LoadingProgress::Report(float value) {
    // Value and count are stored first, so a handler that reads them sees the current report.
    g_last = value;
    ++g_reports;
    if (g_onProgress) g_onProgress(value);
}

void LoadingProgress::End() {
    ++g_ends;
    if (g_onEnd) g_onEnd();
}

float LoadingProgress::LastReported() { return g_last; }
int LoadingProgress::ReportCount() { return g_reports; }
int LoadingProgress::EndCount() { return g_ends; }

}  // namespace game
