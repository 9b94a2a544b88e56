#include "game/persistence/SaveDocumentReader.h"

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonDates.h"
#include "engine/storage/JsonValue.h"

namespace game {

SaveDocumentReader::Result SaveDocumentReader::Read(std::string_view text) {
    Result r;
    engine::JsonValue root;
    std::string error;
    if (!engine::JsonValue::Parse(text, root, &error)) {
        r.problems.push_back("The save document is not valid JSON: " + error);
        return r;
    }
    if (!root.IsObject()) {
        r.problems.push_back(engine::Str("The save document is a JSON ", engine::JsonValue::KindName(root.kind()),
                                         ", not an object"));
        return r;
    }
    const engine::JsonValue* tanks = root.Find("aquariumsDatas");
    if (tanks && !tanks->IsArray()) {
        r.problems.push_back(engine::Str("The save document's aquariumsDatas is a JSON ",
                                         engine::JsonValue::KindName(tanks->kind()), ", not a list"));
        return r;
    }
    SavedDesignerData all;
    if (!engine::FromJson(text, all, &error)) {
        // Cannot happen after the checks above, but a reader that gives up must say so.
        r.problems.push_back("The save document could not be read: " + error);
        return r;
    }
    r.readable = true;

    // Entries that are not objects read as default records; drop them rather than build a tank
    // from nothing. The list of kinds is index-aligned with the records.
    if (tanks) {
        const auto& elements = tanks->Elements();
        for (size_t i = 0; i < elements.size() && i < all.aquariumsDatas.size(); ++i) {
            if (elements[i].IsObject()) {
                r.document.aquariumsDatas.push_back(std::move(all.aquariumsDatas[i]));
            } else {
                r.lostData = true;
                r.problems.push_back(engine::Str("Tank entry ", i, " of the save document is a JSON ",
                                                 engine::JsonValue::KindName(elements[i].kind()),
                                                 ", not a tank record; skipped"));
            }
        }
    }
    r.document.saveTimeJson = std::move(all.saveTimeJson);
    r.saveTime = engine::ParseDate(r.document.saveTimeJson);
    if (!r.saveTime && !r.document.aquariumsDatas.empty())
        r.problems.push_back("The save time '" + r.document.saveTimeJson +
                             "' of the save document is not a date; no time away is replayed");
    return r;
}

}  // namespace game
