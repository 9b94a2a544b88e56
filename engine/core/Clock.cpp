/*
 * Answers UtcNow from the first source that applies: a fixed time, then an installed function,
 * then the system clock. The last two are shifted by g_offset, while a fixed time is returned as
 * it stands.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <optional>

#include "engine/core/Statics.h"

namespace engine {
namespace {
std::optional<DateTime> g_fixed;
TimeSpan g_offset{};
std::function<DateTime()> g_source;
StaticReset g_reset([] { Clock::UseSystem(); });
}  // namespace

DateTime Clock::SystemUtcNow() {
    using namespace std::chrono;
    auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // 621355968000000000 ticks from 0001-01-01 to 1970-01-01.
    return {621'355'968'000'000'000LL + ns / 100};
}

DateTime Clock::UtcNow() {
    if (g_fixed) return *g_fixed;
    if (g_source) return g_source().Add(g_offset);
    return SystemUtcNow().Add(g_offset);
}
void Clock::SetFixed(DateTime now) { g_fixed = now; }
void Clock::Advance(TimeSpan span) {
    if (g_fixed) {
        g_fixed = g_fixed->Add(span);
    } else {
        g_offset = g_offset + span;
    }
}
void Clock::SetSource(std::function<DateTime()> source) {
    // A fixed time would hide the new source, so it goes first. g_offset stays, so earlier
    // advances still shift what the source returns.
    g_fixed.reset();
    g_source = std::move(source);
}
void Clock::UseSystem() {
    g_fixed.reset();
    g_source = nullptr;
    g_offset = {};
}

}  // namespace engine
