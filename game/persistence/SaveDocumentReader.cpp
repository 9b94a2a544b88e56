/*
 * Parses the save text and fills the result in stages: the shape of the document, then the tanks,
 * then the save time. A wrong overall shape ends the read early with readable still false, while
 * damage further in is counted in losses and described in problems as reading goes on. A tank
 * entry that is an object is read into a record and passed through SaveValueChecks, which may
 * change it, before it joins the document.
 */
#include "game/persistence/SaveDocumentReader.h"

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonDates.h"
#include "engine/storage/JsonValue.h"

namespace game {

SaveDocumentReader::Result SaveDocumentReader::Read(std::string_view text, const SaveContentLimits* limits) {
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
    // A missing list passes, giving a readable document without tanks. The early returns leave
    // lostData false, so a caller has to look at readable as well.
    if (tanks && !tanks->IsArray()) {
        r.problems.push_back(engine::Str("The save document's aquariumsDatas is a JSON ",
                                         engine::JsonValue::KindName(tanks->kind()), ", not a list"));
        return r;
    }
    r.readable = true;

    // Each tank entry is read on its own, next to its JSON, so every value can be checked.
    if (tanks) {
        const auto& elements = tanks->Elements();
        for (size_t i = 0; i < elements.size(); ++i) {
            if (!elements[i].IsObject()) {
                ++r.losses.tanks;
                r.problems.push_back(engine::Str("Tank entry ", i, " of the save document is a JSON ",
                                                 engine::JsonValue::KindName(elements[i].kind()),
                                                 ", not a tank record; skipped"));
                // Skipping shifts the later records: if entry 1 of 3 is skipped, entry 2 lands at
                // position 1 of the document, while its problem lines still say tank 2.
                continue;
            }
            AquariumData record;
            engine::json_detail::Read(elements[i], record);
            SaveValueChecks::CheckTank(i, elements[i], record, limits, r.losses, r.problems);
            r.document.aquariumsDatas.push_back(std::move(record));
        }
    }
    if (const engine::JsonValue* time = root.Find("saveTimeJson")) {
        if (time->IsString()) {
            r.document.saveTimeJson = time->AsString();
        } else {
            ++r.losses.values;
            r.problems.push_back(engine::Str("The save document's saveTimeJson is a JSON ",
                                             engine::JsonValue::KindName(time->kind()), ", not a text"));
        }
    }
    r.saveTime = engine::ParseDate(r.document.saveTimeJson);
    // Without tanks a missing time is no loss, as there is nothing to replay.
    if (!r.saveTime && !r.document.aquariumsDatas.empty()) {
        ++r.losses.values;
        r.problems.push_back("The save time '" + r.document.saveTimeJson +
                             "' of the save document is not a date; no time away is replayed");
    }
    r.lostData = r.losses.Any();
    return r;
}

}  // namespace game
