/*
 * Keeps one list entry per tank being caught up, with its save time and the seconds replayed so
 * far. Begin adds the entry, Replayed updates it and End removes it, while the two queries derive
 * their stamps from whatever entries exist at that moment. Replayed on a tank without an entry
 * does nothing.
 */
#include "game/persistence/CatchUpClock.h"

#include <algorithm>
#include <vector>

#include "engine/core/Statics.h"

namespace game {

namespace {

struct Running {
    const TankController* tank;
    engine::DateTime saveTime;
    double seconds;
    engine::DateTime Stamp() const { return saveTime + engine::TimeSpan::FromSeconds(seconds); }
};

std::vector<Running>& All() {
    static std::vector<Running> running;
    return running;
}

const engine::StaticReset g_reset([] { All().clear(); });

Running* Find(const TankController* tank) {
    auto& all = All();
    auto it = std::find_if(all.begin(), all.end(), [tank](const Running& r) { return r.tank == tank; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace

void CatchUpClock::Begin(const TankController* tank, engine::DateTime saveTime) {
    // Removing an earlier entry first keeps at most one per tank, so Find's first match is the
    // only one.
    End(tank);
    All().push_back({tank, saveTime, 0.0});
}

void CatchUpClock::Replayed(const TankController* tank, double seconds) {
    // The value replaces the old one: 10 and then 25 means 25 seconds replayed, not 35.
    if (Running* r = Find(tank)) r->seconds = seconds;
}

void CatchUpClock::End(const TankController* tank) {
    auto& all = All();
    all.erase(std::remove_if(all.begin(), all.end(), [tank](const Running& r) { return r.tank == tank; }), all.end());
}

std::optional<engine::DateTime> CatchUpClock::StampFor(const TankController* tank) {
    if (const Running* r = Find(tank)) return r->Stamp();
    return std::nullopt;
}

std::optional<engine::DateTime> CatchUpClock::DocumentStamp() {
    std::optional<engine::DateTime> least;
    for (const Running& r : All())
        if (!least || r.Stamp() < *least) least = r.Stamp();
    return least;
}

}  // namespace game
