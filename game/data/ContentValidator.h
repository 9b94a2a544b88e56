#pragma once
// Checks a content folder for everything the game relies on but does not guard against:
// species numbers, level tables, save identifiers (against the committed save_ids.lock),
// unlock lists, texts in every language, ordered ranges. Used by `aquarium-sim validate-content`
// and by the content tests.
#include <filesystem>
#include <string>
#include <vector>

namespace game {

class GameData;

struct ContentReport {
    std::vector<std::string> problems;  // one line per problem; empty when the content is clean
    std::string summary;                // one line describing what was checked

    bool ok() const { return problems.empty(); }
};

class ContentValidator {
public:
    // Loads the folder (without logging) and runs every check.
    static ContentReport Validate(const std::filesystem::path& contentDir);
    // Runs the checks on data already loaded from `contentDir` (its lock file is read from there).
    static ContentReport Validate(const GameData& data);

    // A new player's money (the "Money" preference's default) and the shortest level table.
    static constexpr int StarterMoney = 200;
    static constexpr int MinPlayerLevels = 25;

    // The lock file's name inside the content folder.
    static constexpr const char* LockFileName = "save_ids.lock";
    // The text of a lock file for the data's current save-identifier catalogue.
    static std::string MakeLockText(const GameData& data);
};

}  // namespace game
