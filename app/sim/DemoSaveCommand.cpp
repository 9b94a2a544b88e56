/*
 * Creates a save with a stocked tank by running the real game scene without a player. The
 * arguments are parsed in full before the session opens; after that an existing save either stops
 * the command or, with --force, is deleted. The scene is then entered empty, a tank is built in
 * it, and the result is saved and reported. Bad arguments return 2, and failures of the session,
 * the build or the save return 1.
 */
#include <charconv>
#include <iostream>

#include "app/sim/DemoTank.h"
#include "app/sim/SimCommands.h"
#include "app/sim/SimSession.h"
#include "app/sim/TankReport.h"
#include "engine/core/Clock.h"
#include "engine/storage/JsonDates.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/AquariumSO.h"
#include "game/data/GameData.h"
#include "game/session/PrefKeys.h"

namespace sim {

namespace {

// "fish_discus:2,fish_goldfish:3": fish item ids with counts of 1 to 50.
bool ParseStock(const std::string& text, DemoStock& out) {
    out.clear();
    size_t start = 0;
    // The comparison includes the end of the text, so a trailing comma yields one more, empty
    // entry, which is refused. For "a:1," the second round starts at 4, the text's size; for "a:1"
    // the start moves to 4, past the size of 3, and the loop ends.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string entry = text.substr(start, comma - start);
        const size_t colon = entry.find(':');
        if (colon == std::string::npos || colon == 0) return false;
        int count = 0;
        const char* first = entry.data() + colon + 1;
        const char* last = entry.data() + entry.size();
        auto [end, ec] = std::from_chars(first, last, count);
        // The number must fill the rest of the entry: "fish_guppy:4x" stops at the x, and
        // "fish_guppy:" has no digits, so both fail.
        if (ec != std::errc() || end != last || count < 1 || count > 50) return false;
        out.emplace_back(entry.substr(0, colon), count);
        start = comma + 1;
    }
    return !out.empty();
}

}  // namespace

int DemoSaveCommand(std::span<const std::string> args) {
    std::vector<std::string> rest(args.begin(), args.end());
    std::string content, dataDir;
    bool force = false;
    bool consentAccepted = false;
    DemoStock stock = DefaultDemoStock();
    std::string fullTank;
    if (!TakeContentDir(rest, content) || !TakeDataDir(rest, dataDir)) return 2;
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        if (a == "--force") {
            force = true;
        } else if (a == "--full-tank") {
            if (i + 1 >= rest.size()) {
                std::cerr << "demo-save: --full-tank needs a tank size name, like Huge\n";
                return 2;
            }
            fullTank = rest[++i];
        } else if (a == "--consent-accepted") {
            consentAccepted = true;
        } else if (a == "--fish") {
            // ParseStock clears the default stock first, so the given list replaces it and does
            // not add to it. A half-filled list after a failure does no harm, as the command ends
            // here.
            if (i + 1 >= rest.size() || !ParseStock(rest[i + 1], stock)) {
                std::cerr << "demo-save: --fish needs fish item ids with counts, like fish_discus:2,fish_guppy:4\n";
                return 2;
            }
            ++i;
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
        // Deleted before the scene is entered, which is told below to expect no saved tanks.
        engine::PlayerPrefs::DeleteKey(game::PrefKeys::DesignerSave);
    }
    if (!session.EnterGame(0)) {
        std::cerr << "demo-save: the game scene did not start\n";
        return 1;
    }
    // Stays -1 when no size was asked for or none has that name; the check after the loop tells
    // the two cases apart by the text of the option.
    int fullTankId = -1;
    for (const game::AquariumSO* size : game::GameData::Shared().AquariumSizes())
        if (size && !fullTank.empty() && size->name == fullTank) fullTankId = size->aquariumId;
    if (!fullTank.empty() && fullTankId < 0) {
        std::cerr << "demo-save: there is no tank size " << fullTank << "\n";
        return 2;
    }
    // A full tank takes its fish from its own list, so --fish has no effect together with
    // --full-tank.
    const bool built = fullTankId >= 0 ? BuildFullTank(session, fullTankId, error) != nullptr
                                       : BuildDemoTank(session, error, stock) != nullptr;
    // The save is not attempted when building failed, so error still holds the reason from the
    // builder.
    if (!built || !session.Save(error)) {
        std::cerr << "demo-save: " << error << "\n";
        return 1;
    }
    // As after a first start on which the player accepted: pictures and tests go straight to the tank.
    if (consentAccepted) engine::PlayerPrefs::SetInt(game::PrefKeys::WasConsentAccepted, 1);
    GameReport report;
    // Both times are the same because the save was made just now and nothing has been replayed
    // since.
    report.saveTime = report.now = DateText(engine::Clock::UtcNow());
    report.tanks = CollectTanks();
    std::cout << "Demo save written to " << dataDir << "\n" << ReportText(report);
    return 0;
}

}  // namespace sim
