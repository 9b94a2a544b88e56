#pragma once
// Subcommands of aquarium-sim. A command gets the arguments after its name and returns the
// process exit code; it prints its own output.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct SimCommand {
    std::string name;
    std::string usage;    // e.g. "validate-content [--content DIR]"
    std::string summary;  // one line for the help text
    std::function<int(std::span<const std::string> args)> run;
};

// Every command, in help order.
const std::vector<SimCommand>& AllCommands();

// The content folder: --content DIR if given, else AQ_CONTENT_DIR from the environment, else
// the folder the build was configured with. Removes the flag from `args`; false (with a message
// on stderr) when the flag has no value.
bool TakeContentDir(std::vector<std::string>& args, std::string& dir);

// The data folder: --data-dir DIR if given, else the game's default. Removes the flag from `args`;
// false (with a message on stderr) when the flag has no value.
bool TakeDataDir(std::vector<std::string>& args, std::string& dir);

inline constexpr const char* DemoSaveUsage =
    "demo-save [--data-dir DIR] [--force] [--fish ID:N,... | --full-tank SIZE] [--consent-accepted] [--content DIR]";
inline constexpr const char* AdvanceUsage = "advance DURATION [--json] [--write] [--data-dir DIR] [--content DIR]";
inline constexpr const char* ReportUsage = "report [--json] [--data-dir DIR] [--content DIR]";

inline constexpr const char* GenerationsUsage = "generations [--data-dir DIR] [--content DIR]";
inline constexpr const char* RestoreUsage = "restore N [--data-dir DIR] [--content DIR]";
inline constexpr const char* ExportUsage = "export FILE [--data-dir DIR] [--content DIR]";
inline constexpr const char* ImportUsage = "import FILE [--data-dir DIR] [--content DIR]";

int ValidateContentCommand(std::span<const std::string> args);
int GenerationsCommand(std::span<const std::string> args);
int RestoreCommand(std::span<const std::string> args);
int ExportCommand(std::span<const std::string> args);
int ImportCommand(std::span<const std::string> args);
int DemoSaveCommand(std::span<const std::string> args);
int AdvanceCommand(std::span<const std::string> args);
int ReportCommand(std::span<const std::string> args);

}  // namespace sim
