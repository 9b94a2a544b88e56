#pragma once
// Reads the save document defensively. The document comes from disk and may be damaged or edited:
// reading never throws, checks every value against its kind and range (and, given the content's
// limits, against what the content can rebuild), says what it dropped or mended, and tells the
// caller whether anything was lost, so the original text can be kept before a later save
// overwrites it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/persistence/SaveContentLimits.h"
#include "game/persistence/SaveValueChecks.h"
#include "game/persistence/SavedDesignerData.h"

namespace game {

class SaveDocumentReader {
public:
    struct Result {
        // False: the text is not a save document at all (not JSON, not an object, or its tank list
        // is not a list). `document` is then empty.
        bool readable = false;
        // Something of the player's was dropped or mended (see `losses`); keep the text.
        bool lostData = false;
        SaveLosses losses;
        SavedDesignerData document;
        // The parsed save time; nullopt when saveTimeJson is missing or not a date.
        std::optional<engine::DateTime> saveTime;
        // One line per problem, already worded for the log.
        std::vector<std::string> problems;
    };

    // `limits` null: the checks that hold for any content only.
    static Result Read(std::string_view text, const SaveContentLimits* limits = nullptr);
};

}  // namespace game
