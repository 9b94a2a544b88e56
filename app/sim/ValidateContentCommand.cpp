/*
 * Checks the content directory and prints each problem found on stdout, or the validator's summary
 * when there is none, while usage errors go to stderr. The exit code tells a script the outcome: 0
 * for no problems, 1 for problems, 2 for bad arguments.
 */
#include <iostream>

#include "app/sim/SimCommands.h"
#include "game/data/ContentValidator.h"

namespace sim {

int ValidateContentCommand(std::span<const std::string> args) {
    std::vector<std::string> rest(args.begin(), args.end());
    std::string dir;
    if (!TakeContentDir(rest, dir)) return 2;
    if (!rest.empty()) {
        std::cerr << "validate-content: unexpected argument " << rest.front() << "\n"
                  << "usage: aquarium-sim validate-content [--content DIR]\n";
        return 2;
    }
    game::ContentReport report = game::ContentValidator::Validate(dir);
    for (const std::string& line : report.problems) std::cout << line << "\n";
    if (!report.ok()) {
        std::cout << report.problems.size() << " problem" << (report.problems.size() == 1 ? "" : "s") << " in "
                  << dir << "\n";
        return 1;
    }
    std::cout << report.summary << "\n";
    return 0;
}

}  // namespace sim
