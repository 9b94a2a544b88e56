#pragma once
// Reads the save document defensively. The document comes from disk and may be damaged or edited:
// reading never throws, says what it dropped, and tells the caller whether anything was lost, so
// the original text can be kept before a later save overwrites it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/persistence/SavedDesignerData.h"

namespace game {

class SaveDocumentReader {
public:
    struct Result {
        // False: the text is not a save document at all (not JSON, not an object, or its tank list
        // is not a list). `document` is then empty.
        bool readable = false;
        // Something of the player's was dropped (an unreadable tank entry); keep the text.
        bool lostData = false;
        SavedDesignerData document;
        // The parsed save time; nullopt when saveTimeJson is missing or not a date.
        std::optional<engine::DateTime> saveTime;
        // One line per problem, already worded for the log.
        std::vector<std::string> problems;
    };

    static Result Read(std::string_view text);
};

}  // namespace game
