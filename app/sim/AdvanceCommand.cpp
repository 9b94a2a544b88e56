/*
 * Replays a saved game up to a chosen moment and prints the state of its tanks. Both commands go
 * through Run: arguments are parsed first, then the save is opened and read, the clock is fixed,
 * the game is entered and the tanks are collected. Reporting is the same replay with a span of
 * zero, and the store is opened for writing just when the result is to be kept.
 */
#include <iostream>

#include "app/sim/SimCommands.h"
#include "app/sim/SimSession.h"
#include "app/sim/TankReport.h"
#include "engine/core/Clock.h"
#include "engine/storage/JsonDates.h"

namespace sim {

namespace {

// advance and report share everything but the span.
int Run(const char* command, const char* usage, std::span<const std::string> args, bool takesSpan) {
    std::vector<std::string> rest(args.begin(), args.end());
    std::string content, dataDir;
    if (!TakeContentDir(rest, content) || !TakeDataDir(rest, dataDir)) return 2;
    bool json = false, write = false;
    std::optional<engine::TimeSpan> span = engine::TimeSpan{};
    // The report command counts as having its span already, the zero set above, so the check after
    // the loop passes.
    bool haveSpan = !takesSpan;
    for (const std::string& a : rest) {
        if (a == "--json") {
            json = true;
        } else if (a == "--write" && takesSpan) {
            write = true;
        } else if (takesSpan && !haveSpan && a.rfind("--", 0) != 0) {
            span = ParseDuration(a);
            if (!span) {
                std::cerr << command << ": '" << a << "' is not a span of time (say 45s, 90m, 2h or 3d)\n";
                return 2;
            }
            haveSpan = true;
        } else {
            std::cerr << command << ": unexpected argument " << a << "\nusage: aquarium-sim " << usage << "\n";
            return 2;
        }
    }
    if (!haveSpan) {
        std::cerr << command << ": how long? (say 45s, 90m, 2h or 3d)\nusage: aquarium-sim " << usage << "\n";
        return 2;
    }

    SimSession session;
    std::string error;
    SimSession::SaveInfo save;
    const SimSession::Access access = write ? SimSession::Access::Write : SimSession::Access::ReadOnly;
    if (!session.Open(dataDir, content, error, access) || !session.ReadSave(save, error)) {
        std::cerr << command << ": " << error << "\n";
        return 1;
    }
    // The game replays from the save time to "now": the clock stands at the save time plus the span.
    const engine::DateTime now = save.saveTime + *span;
    // Fixed before the game is entered, so that loading sees the later time. A save from 10:00
    // with a span of 90m is loaded as if it were 11:30.
    engine::Clock::SetFixed(now);
    if (!session.EnterGame(save.tanks)) {
        std::cerr << command << ": the save did not finish loading\n";
        return 1;
    }
    GameReport report;
    report.saveTime = DateText(save.saveTime);
    report.now = DateText(now);
    report.advancedSeconds = span->TotalSeconds();
    report.tanks = CollectTanks();
    // Saving comes before printing, so a failed write gives an error and no report.
    if (write && !session.Save(error)) {
        std::cerr << command << ": " << error << "\n";
        return 1;
    }
    std::cout << (json ? ReportJson(report) : ReportText(report));
    // Left out with --json, so that standard output holds the JSON alone.
    if (write && !json) std::cout << "\nSaved as of " << report.now << ".\n";
    return 0;
}

}  // namespace

int AdvanceCommand(std::span<const std::string> args) { return Run("advance", AdvanceUsage, args, true); }

int ReportCommand(std::span<const std::string> args) { return Run("report", ReportUsage, args, false); }

}  // namespace sim
