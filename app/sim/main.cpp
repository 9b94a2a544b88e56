// aquarium-sim: headless tool for designers and testers.
#include <iostream>
#include <string>
#include <vector>

#include "app/sim/SimCommands.h"
#include "engine/core/Log.h"

namespace {

void PrintHelp(std::ostream& out) {
    out << "usage: aquarium-sim <command> [options]\n\ncommands:\n";
    for (const sim::SimCommand& c : sim::AllCommands()) out << "  " << c.usage << "\n      " << c.summary << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(args.empty() ? std::cerr : std::cout);
        return args.empty() ? 2 : 0;
    }
    // The commands print their own reports; the engine log only adds detail on stderr.
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    for (const sim::SimCommand& c : sim::AllCommands()) {
        if (c.name != args[0]) continue;
        std::vector<std::string> rest(args.begin() + 1, args.end());
        return c.run(rest);
    }
    std::cerr << "unknown command " << args[0] << "\n";
    PrintHelp(std::cerr);
    return 2;
}
