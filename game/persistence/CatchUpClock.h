#pragma once
// How far each running offline catch-up has got. A save made while a tank is still being caught up
// holds that tank partly caught up, so it must be stamped with the time replayed so far (the save
// time plus the seconds already replayed), never the wall clock: the part of the absence not yet
// replayed is then replayed at the next start instead of being lost.
//
// The count is of seconds replayed, whatever the number of steps a frame runs. Main thread only.
#include <optional>

#include "engine/core/DateTime.h"

namespace game {

class TankController;

class CatchUpClock {
public:
    static void Begin(const TankController* tank, engine::DateTime saveTime);
    static void Replayed(const TankController* tank, double seconds);
    static void End(const TankController* tank);

    // The time a tank's record must carry: its save time plus what it has replayed; nullopt when
    // the tank is not being caught up.
    static std::optional<engine::DateTime> StampFor(const TankController* tank);
    // The time the document must carry: the least replayed of the running catch-ups; nullopt when
    // none runs.
    static std::optional<engine::DateTime> DocumentStamp();
};

}  // namespace game
