#pragma once
// The content is checked when a program starts, with the validator's rules. Content that fails
// must never cost the save: every problem goes to the log, the player is told on screen which file
// is wrong, and no save is written while the content cannot represent it.
#include "game/data/ContentValidator.h"

namespace game {

class GameData;

class ContentGuard {
public:
    // Checks `data`; on any problem blocks saving and posts the notice. Returns the report.
    static ContentReport CheckAtStart(const GameData& data);
};

}  // namespace game
