#pragma once
// The UTC wall clock. Injectable: a test can fix it or jump it a day ahead.
#include <functional>

#include "engine/core/DateTime.h"

namespace engine {

class Clock {
public:
    static DateTime UtcNow();
    static void SetFixed(DateTime now);       // the clock stands still at `now`
    static void Advance(TimeSpan span);       // moves a fixed clock (or offsets the system clock)
    static void SetSource(std::function<DateTime()> source);
    static void UseSystem();
    static DateTime SystemUtcNow();
};

}  // namespace engine
