/*
 * Supplies the table that ties each subcommand's name and help text to its handler, and two
 * functions that strip the folder flags from an argument list. Handlers receive a read-only span
 * while the strippers erase from a vector, so the flags have to be taken from a mutable copy. What
 * stays in that copy keeps its order.
 */
#include "app/sim/SimCommands.h"

#include <cstdlib>
#include <iostream>

#include "app/aquarium/AppOptions.h"

namespace sim {

const std::vector<SimCommand>& AllCommands() {
    // Built once, on the first call, and shared afterwards, so the returned reference stays valid
    // until static destruction.
    static const std::vector<SimCommand> commands = {
        {"validate-content", "validate-content [--content DIR]",
         "check the content for data errors; one line per problem, exit 1 if any", ValidateContentCommand},
        {"demo-save", DemoSaveUsage,
         "write a save with one stocked tank (three species of fish, plants, heater, filter, decorations)",
         DemoSaveCommand},
        {"advance", AdvanceUsage,
         "replay DURATION (45s, 90m, 2h, 3d) away exactly as the game's load does, then report every tank; "
         "--write saves the result",
         AdvanceCommand},
        {"report", ReportUsage, "report every tank of the save as it stands", ReportCommand},
        {"generations", GenerationsUsage, "list the kept generations of the save (the last ten good saves)",
         GenerationsCommand},
        {"restore", RestoreUsage, "make generation N the current save; the current one is kept as a generation",
         RestoreCommand},
        {"export", ExportUsage, "write the whole progress to FILE (one JSON file)", ExportCommand},
        {"import", ImportUsage, "replace the whole progress by FILE, after checking all of it", ImportCommand},
    };
    return commands;
}

bool TakeContentDir(std::vector<std::string>& args, std::string& dir) {
    const char* env = std::getenv("AQ_CONTENT_DIR");
    // An environment variable that is set but empty counts as unset.
    dir = env && *env ? env : AQ_CONTENT_DIR;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--content") continue;
        if (i + 1 >= args.size()) {
            std::cerr << "--content needs a folder\n";
            return false;
        }
        dir = args[i + 1];
        // Flag and value go together, and the search ends here: a second --content would stay in
        // the arguments.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

bool TakeDataDir(std::vector<std::string>& args, std::string& dir) {
    // The default is written first, so it still stands in dir when the flag is absent or has no
    // value.
    dir = app::DefaultDataDir();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--data-dir") continue;
        if (i + 1 >= args.size()) {
            std::cerr << "--data-dir needs a folder\n";
            return false;
        }
        dir = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

}  // namespace sim
