#include <iostream>

#include "app/sim/DemoTank.h"
#include "app/sim/SimCommands.h"
#include "app/sim/SimSession.h"
#include "app/sim/TankReport.h"
#include "engine/core/Clock.h"
#include "engine/storage/JsonDates.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/persistence/PrefKeys.h"

namespace sim {

int DemoSaveCommand(std::span<const std::string> args) {
    std::vector<std::string> rest(args.begin(), args.end());
    std::string content, dataDir;
    bool force = false;
    if (!TakeContentDir(rest, content) || !TakeDataDir(rest, dataDir)) return 2;
    for (const std::string& a : rest) {
        if (a == "--force") {
            force = true;
        } else {
            std::cerr << "demo-save: unexpected argument " << a << "\nusage: aquarium-sim " << DemoSaveUsage << "\n";
            return 2;
        }
    }
    SimSession session;
    std::string error;
    if (!session.Open(dataDir, content, error)) {
        std::cerr << "demo-save: " << error << "\n";
        return 1;
    }
    if (engine::PlayerPrefs::HasKey(game::PrefKeys::DesignerSave)) {
        if (!force) {
            std::cerr << "demo-save: " << dataDir
                      << " already holds a save; it is left alone (add --force to replace it)\n";
            return 1;
        }
        engine::PlayerPrefs::DeleteKey(game::PrefKeys::DesignerSave);
    }
    if (!session.EnterGame(0)) {
        std::cerr << "demo-save: the game scene did not start\n";
        return 1;
    }
    if (!BuildDemoTank(session, error) || !session.Save(error)) {
        std::cerr << "demo-save: " << error << "\n";
        return 1;
    }
    GameReport report;
    report.saveTime = report.now = DateText(engine::Clock::UtcNow());
    report.tanks = CollectTanks();
    std::cout << "Demo save written to " << dataDir << "\n" << ReportText(report);
    return 0;
}

}  // namespace sim
