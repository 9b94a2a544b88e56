/*
 * Validates the game data and, when problems are found, logs them all, then blocks saving and
 * posts a notice, both quoting only the first problem.
 */
#include "game/persistence/ContentGuard.h"

#include "engine/core/Log.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/PlayerNotices.h"

namespace game {

ContentReport ContentGuard::CheckAtStart(const GameData& data) {
    ContentReport report = ContentValidator::Validate(data);
    if (report.ok()) return report;
    for (const std::string& problem : report.problems) engine::Log::Error("Game data: " + problem);
    std::string first = report.problems.front();
    // Three problems give the first one followed by " (and 2 more in the log)".
    if (report.problems.size() > 1) first += engine::Str(" (and ", report.problems.size() - 1, " more in the log)");
    DesignerSaveManager::BlockSaving(first);
    PlayerNotices::Post(PlayerNotices::Text("NoticeContentDamaged", {first}));
    return report;
}

}  // namespace game
