/*
 * Fills data_ from a folder of JSON files and carries on past bad content, noting it in
 * data_.problems_. LoadAll runs the part loaders in a fixed order because they build on each
 * other: tank sizes feed the items, and species, save slots and level unlocks resolve their text
 * ids against the item catalogue. A part loader parses its file with ReadFile, wraps the objects
 * in JsonFields readers that write to the same problem list, and stores the result. Tanks, items
 * and species are owned by unique_ptr stores, while raw pointers link them to each other.
 */
#include "game/data/ContentLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "game/data/NutritionType.h"
#include "game/data/WaterType.h"

namespace game {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// List "tanks", index 2 and name "Nano" give "tanks[2] (Nano)"; with an empty name the result is
// just "tanks[2]".
std::string Where(const char* list, size_t index, const std::string& name) {
    std::string w = std::string(list) + "[" + std::to_string(index) + "]";
    if (!name.empty()) w += " (" + name + ")";
    return w;
}

// The "name" or "id" of a list entry, for messages, without consuming the field.
std::string EntryLabel(const json& entry, const char* key) {
    // An entry that is not an object, or whose label is not a string, gives an empty label, so
    // messages about it fall back to the index alone.
    if (entry.is_object()) {
        auto it = entry.find(key);
        if (it != entry.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

std::vector<fs::path> JsonFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error_code form a missing folder gives an empty list instead of an exception, and
    // the callers report the emptiness.
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no specified order, so sorting makes loading repeatable. For items
    // it also decides which duplicate wins: an id in a.json is kept over the same id in b.json.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Appends to the same list the JsonFields readers are given, so problems with whole files and with
// single fields stay in the order they were found.
void ContentLoader::Problem(const fs::path& path, const std::string& message) {
    data_.problems_.push_back({path.string(), message});
}

// Returns nullopt for a missing, unreadable or malformed file alike, and the caller then skips
// that file. With required false a missing file passes silently, but one that exists and cannot be
// read or parsed is still noted.
std::optional<json> ContentLoader::ReadFile(const fs::path& path, bool required) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        if (required) Problem(path, "file is missing");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Problem(path, "cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // parse throws on malformed text. Catching it here keeps one broken file from ending the whole
    // load.
    try {
        return json::parse(text.str());
    } catch (const json::exception& e) {
        // The library's message carries the line and column.
        Problem(path, std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

void ContentLoader::LoadAll(bool logProblems) {
    data_.contentDir_ = dir_;
    std::error_code ec;
    // A missing folder gives this single problem instead of one for each file expected inside it.
    if (!fs::is_directory(dir_, ec)) {
        Problem(dir_, "content folder does not exist");
    } else {
        // The order matters. LoadItems looks up the sizes read by LoadTanks, and the loaders for
        // fish, plants, save ids and player levels look up items. Moving one of them ahead of
        // LoadItems would report valid ids as not in the catalogue.
        LoadTanks();
        LoadItems();
        LoadFish();
        LoadPlants();
        LoadSaveIds();
        LoadPlayerLevels();
        LoadInfoBubbles();
        LoadTexts();
    }
    // Both calls walk the finished species lists, so they must follow LoadFish and LoadPlants.
    // Empty lists are fine. A duplicated fish number is logged directly by this step and does not
    // enter problems_, so it shows up even when logProblems is false.
    data_.allFish_.Initialize();
    data_.allPlants_.Initialize();
    if (logProblems)
        for (const ContentProblem& p : data_.problems_) engine::Log::Error(p.ToString());
}

void ContentLoader::LoadTanks() {
    fs::path path = dir_ / "tanks.json";
    auto doc = ReadFile(path, true);
    if (!doc) return;
    JsonFields root(*doc, path.string(), "", data_.problems_);
    const json* list = root.Array("tanks", true);
    // Comes after the reads, since a field counts as known once it was asked for, and before the
    // null check, so a file that spells the list "tank" gets both messages: the missing list and
    // the stray field.
    root.ReportUnknownFields();
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        JsonFields f(entry, path.string(), Where("tanks", i, EntryLabel(entry, "name")), data_.problems_);
        // Optional fields start from the defaults in AquariumSO, for example 10 for maxFishCount.
        auto tank = std::make_unique<AquariumSO>();
        f.Int("aquariumId", tank->aquariumId, true);
        f.String("name", tank->name);
        f.Int("waterCapacity", tank->waterCapacity, true);
        f.Int("maxDecorationsCount", tank->maxDecorationsCount);
        f.Int("maxFishCount", tank->maxFishCount);
        f.Int("maxPlantsCount", tank->maxPlantsCount);
        // The nested object gets its own reader, so its unknown fields are checked separately and
        // its messages carry a longer path, such as "tanks[0] (Nano).innerSize".
        if (const json* size = f.Object("innerSize", true)) {
            JsonFields s(*size, path.string(), f.where() + ".innerSize", data_.problems_);
            s.Float("width", tank->innerWidth, true);
            s.Float("depth", tank->innerDepth, true);
            s.Float("height", tank->innerHeight, true);
            s.Float("waterHeight", tank->waterHeight, true);
            s.ReportUnknownFields();
        }
        f.Float("glassThickness", tank->glassThickness);
        f.ReportUnknownFields();
        // The raw pointer is taken before the move empties tank. Moving a unique_ptr leaves the
        // object at its address, so this pointer, and the ones items take from aquariumSizes_
        // later, stay valid when the vectors grow.
        data_.aquariumSizes_.push_back(tank.get());
        data_.aquariumStore_.push_back(std::move(tank));
    }
}

void ContentLoader::LoadItems() {
    fs::path folder = dir_ / "items";
    std::vector<fs::path> files = JsonFilesIn(folder);
    if (files.empty()) Problem(folder, "no item files (*.json) found");
    // Items may be spread over several files, but they share one id space: an id must be unique
    // across the folder, not just within its file.
    for (const fs::path& file : files) LoadItemFile(file);
}

void ContentLoader::LoadItemFile(const fs::path& path) {
    auto doc = ReadFile(path, true);
    if (!doc) return;
    JsonFields root(*doc, path.string(), "", data_.problems_);
    const json* list = root.Array("items", true);
    root.ReportUnknownFields();
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) LoadItem((*list)[i], path.string(), i);
}

// Builds one catalogue entry. The category picks the class, the shared fields are read next, then
// those of tanks and food, and the item is registered last. An empty or already used id keeps it
// out; problems in other fields are noted and the item still enters the catalogue.
void ContentLoader::LoadItem(const json& entry, const std::string& file, size_t index) {
    JsonFields f(entry, file, Where("items", index, EntryLabel(entry, "id")), data_.problems_);
    if (!f.IsObject()) return;

    std::string categoryName;
    ItemCategory category = ItemCategory::None;
    // With a missing or unknown category the value stays None and reading goes on, so problems in
    // the remaining fields come out in the same run.
    if (f.String("itemCategory", categoryName, true)) {
        if (auto parsed = ParseItemCategory(categoryName))
            category = *parsed;
        else
            f.Problem("unknown itemCategory \"" + categoryName + "\"");
    }

    // The kind of asset follows from the category.
    std::unique_ptr<Item> item;
    // Typed views of the object that item owns, set in the tank and food branches. They let the
    // special fields be read after the shared ones, and being non-null is the test for doing so.
    AquariumPlaceableItem* tank = nullptr;
    FishFoodPlaceableItem* food = nullptr;
    if (ItemCategoryExtensions::IsAquarium(category)) {
        auto t = std::make_unique<AquariumPlaceableItem>();
        tank = t.get();
        item = std::move(t);
    } else if (ItemCategoryExtensions::IsFish(category)) {
        item = std::make_unique<FishPlaceableItem>();
    } else if (ItemCategoryExtensions::IsFood(category)) {
        auto t = std::make_unique<FishFoodPlaceableItem>();
        food = t.get();
        item = std::move(t);
    } else if (ItemCategoryExtensions::IsPlant(category)) {
        item = std::make_unique<PlantPlaceableItem>();
    } else {
        item = std::make_unique<PlaceableItem>();
    }
    // static_cast checks nothing at run time, so a new branch above must also create a
    // PlaceableItem or a class derived from it.
    auto* placeable = static_cast<PlaceableItem*>(item.get());
    item->itemCategory = category;

    f.String("id", item->id, true);
    f.String("name", item->_name, true);
    f.String("itemDescription", item->itemDescription);
    f.String("icon", item->_icon);
    f.Float("itemCost", item->itemCost, true);
    // The check applies when a value was read, so an item without the field raises no problem. A
    // wrong value is reported but not cleared from the item.
    if (f.String("waterType", item->waterType) && !WaterType::IsValid(item->waterType))
        f.Problem("waterType must be \"F\", \"S\" or empty, found \"" + item->waterType + "\"");
    f.String("template", placeable->_physicalRepresentation);
    f.String("baseItemName", placeable->baseItemName);
    if (const json* model = f.Object("model")) {
        JsonFields m(*model, file, f.where() + ".model", data_.problems_);
        ModelHint& hint = placeable->modelHint;
        m.String("shape", hint.shape, true);
        m.Color("color", hint.color);
        // A model without an accent is drawn from one colour: the accent copies the main colour,
        // which therefore has to be read first.
        if (!m.Color("accentColor", hint.accentColor)) hint.accentColor = hint.color;
        m.Vector3("size", hint.size);
        m.ReportUnknownFields();
    }

    int32_t aquariumId = -1;
    if (tank && f.Int("aquariumId", aquariumId, true)) {
        // Matches by the aquariumId field, not by position in the list. With sizes 0, 1 and 2
        // loaded, an item asking for 5 keeps a null aquariumSO and is reported below.
        for (AquariumSO* size : data_.aquariumSizes_)
            if (size->aquariumId == aquariumId) tank->aquariumSO = size;
        if (!tank->aquariumSO) f.Problem("aquariumId " + std::to_string(aquariumId) + " names no tank size of tanks.json");
    }
    if (food) {
        std::string diet;
        if (f.String("nutritionType", diet, true)) {
            if (auto parsed = ParseNutritionType(diet))
                food->nutritionType = *parsed;
            else
                f.Problem("unknown nutritionType \"" + diet + "\"");
        }
        f.Float("foodAmountContained", food->foodAmountContained);
    }
    f.ReportUnknownFields();

    if (item->id.empty()) return;  // reported above; nothing could refer to it
    // On this return the local unique_ptr destroys the newcomer, so the check must come before any
    // raw pointer to it is stored. The item registered first, and whatever points to it, is
    // untouched.
    if (data_.itemsById_.contains(item->id)) {
        f.Problem("item id " + item->id + " is used twice; the first one is kept");
        return;
    }
    // Both raw pointers are stored before the move, because item.get() would be null after it.
    // items_ is the owner; itemList_ keeps the load order.
    data_.itemsById_.emplace(item->id, item.get());
    data_.itemList_.push_back(item.get());
    data_.items_.push_back(std::move(item));
}

// Reports a failed lookup itself, so callers just test for nullptr. role tells the reader which
// reference failed: "item" with id "abc" gives: item "abc" is not a catalogue item.
Item* ContentLoader::ResolveItem(JsonFields& fields, const std::string& id, const char* role) {
    Item* item = data_.FindItem(id);
    if (!item) fields.Problem(std::string(role) + " \"" + id + "\" is not a catalogue item");
    return item;
}

// Appends rows in file order without sorting them or checking for gaps and repeated levels. The
// result is false when there is no usable list; LoadFish and LoadPlants ignore it and keep the
// species with an empty table.
bool ContentLoader::LoadLevelTable(JsonFields& fields, std::vector<LevelUpData>& rows) {
    const json* list = fields.Array("levelUpData", true);
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        JsonFields r((*list)[i], fields.file(), fields.where() + ".levelUpData[" + std::to_string(i) + "]",
                     data_.problems_);
        // A fresh row for each entry, so a value left out falls back to the LevelUpData default
        // and not to the row before.
        LevelUpData row;
        r.Int("level", row.level, true);
        r.Float("perLevelWorth", row.perLevelWorth);
        r.Float("perLevelSize", row.perLevelSize);
        r.Int("requiredSatisfaction", row.requiredSatisfaction);
        r.Int("expPerLevelUpValue", row.expPerLevelUpValue);
        r.Float("maxHunger", row.maxHunger);
        r.ReportUnknownFields();
        rows.push_back(row);
    }
    return true;
}

void ContentLoader::LoadFish() {
    fs::path path = dir_ / "species" / "fish.json";
    auto doc = ReadFile(path, true);
    if (!doc) return;
    JsonFields root(*doc, path.string(), "", data_.problems_);
    const json* list = root.Array("fish", true);
    root.ReportUnknownFields();
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        JsonFields f(entry, path.string(), Where("fish", i, EntryLabel(entry, "name")), data_.problems_);
        // Skipping leaves i counting, so the indexes in later messages still match positions in
        // the file.
        if (!f.IsObject()) continue;
        auto fish = std::make_unique<FishScriptable>();
        f.String("name", fish->name, true);
        std::string itemId;
        if (f.String("item", itemId, true)) {
            if (Item* item = ResolveItem(f, itemId, "item")) {
                // ResolveItem accepts an item of any category, so the cast is what tells a fish
                // from the rest. On a mismatch the link stays null, but the species is still
                // loaded and listed.
                fish->fishPlaceableItem = dynamic_cast<FishPlaceableItem*>(item);
                if (!fish->fishPlaceableItem)
                    f.Problem("item \"" + itemId + "\" is a " + std::string(ItemCategoryName(item->ItemCategory())) +
                              " item, not a fish");
            }
        }
        LoadLevelTable(f, fish->levelUpData);
        f.Int("idNumber", fish->idNumber, true);
        f.Float("minSpeed", fish->minSpeed, true);
        f.Float("maxSpeed", fish->maxSpeed, true);
        f.Int("minTemperature", fish->minTemperature, true);
        f.Int("maxTemperature", fish->maxTemperature, true);
        f.Int("minPlants", fish->minPlants, true);
        f.Int("maxPlants", fish->maxPlants, true);
        f.Int("minDecorations", fish->minDecorations, true);
        f.Int("maxDecorations", fish->maxDecorations, true);
        f.Int("minFishAmount", fish->minFishAmount, true);
        f.Int("maxFishAmount", fish->maxFishAmount, true);
        f.Int("bornNewFishTime", fish->bornNewFishTime);
        std::string diet;
        // A word that does not parse leaves the diet FishScriptable starts with.
        if (f.String("nutritionType", diet, true)) {
            if (auto parsed = ParseNutritionType(diet))
                fish->nutritionType = *parsed;
            else
                f.Problem("unknown nutritionType \"" + diet + "\"");
        }
        f.Int("predatorLevel", fish->predatorLevel);
        f.Int("minAquariumCapacity", fish->minAquariumCapacity, true);
        f.Float("hungerPerHoursDecrease", fish->hungerPerHoursDecrease, true);
        f.Int("secondsToDie", fish->secondsToDie, true);
        if (const json* look = f.Object("look", true)) {
            JsonFields l(*look, path.string(), f.where() + ".look", data_.problems_);
            FishLook& fl = fish->look;
            l.Float("bodyLength", fl.bodyLength, true);
            l.Float("bodyRatio", fl.bodyRatio, true);
            l.Color("bodyColor", fl.bodyColor, true);
            l.Color("finColor", fl.finColor, true);
            l.String("finStyle", fl.finStyle, true);
            l.String("pattern", fl.pattern);
            l.Color("patternColor", fl.patternColor);
            l.ReportUnknownFields();
        }
        f.ReportUnknownFields();
        // Repeated idNumber values are let through here; AllFishScriptables::Initialize deals with
        // them when it builds its map. The list borrows the pointer and fishStore_ takes ownership
        // on the next line.
        data_.allFish_.allFishScriptables.push_back(fish.get());
        data_.fishStore_.push_back(std::move(fish));
    }
}

void ContentLoader::LoadPlants() {
    fs::path path = dir_ / "species" / "plants.json";
    auto doc = ReadFile(path, true);
    if (!doc) return;
    JsonFields root(*doc, path.string(), "", data_.problems_);
    const json* list = root.Array("plants", true);
    root.ReportUnknownFields();
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        JsonFields f(entry, path.string(), Where("plants", i, EntryLabel(entry, "name")), data_.problems_);
        if (!f.IsObject()) continue;
        auto plant = std::make_unique<PlantScriptable>();
        f.String("name", plant->name, true);
        std::string itemId;
        if (f.String("item", itemId, true)) {
            if (Item* item = ResolveItem(f, itemId, "item")) {
                plant->plantPlaceableItem = dynamic_cast<PlantPlaceableItem*>(item);
                // Three outcomes: the item is no plant, it is already claimed by another species,
                // or it is free and gets linked.
                if (!plant->plantPlaceableItem) {
                    f.Problem("item \"" + itemId + "\" is a " + std::string(ItemCategoryName(item->ItemCategory())) +
                              " item, not a plant");
                } else if (plant->plantPlaceableItem->plantScriptable) {
                    f.Problem("item \"" + itemId + "\" already belongs to plant species " +
                              plant->plantPlaceableItem->plantScriptable->name);
                    // Cleared so that the link holds in both directions: a species points to an
                    // item only if that item points back to it. The first species in the file
                    // keeps the item.
                    plant->plantPlaceableItem = nullptr;
                } else {
                    // The plant item needs this way back to its species, a link LoadFish does not
                    // set for fish. The address stays right after plant moves into plantStore_,
                    // since the object itself does not move.
                    plant->plantPlaceableItem->plantScriptable = plant.get();
                }
            }
        }
        LoadLevelTable(f, plant->levelUpData);
        f.Int("minTemperature", plant->minTemperature, true);
        f.Int("maxTemperature", plant->maxTemperature, true);
        f.ReportUnknownFields();
        data_.allPlants_.allPlantScriptables.push_back(plant.get());
        data_.plantStore_.push_back(std::move(plant));
    }
}

// An item's save identifier is its position in this array, so the loop adds exactly one element
// per entry to both lists, whatever is wrong with the entry.
void ContentLoader::LoadSaveIds() {
    fs::path path = dir_ / "save_ids.json";
    auto doc = ReadFile(path, true);
    if (!doc) return;
    JsonFields root(*doc, path.string(), "", data_.problems_);
    const json* list = root.Array("entries", true);
    root.ReportUnknownFields();
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        JsonFields f(entry, path.string(), Where("entries", i, EntryLabel(entry, "item")), data_.problems_);
        SaveIdEntry slot;
        // Taken from the position, not from the file. The written index is a cross-check: an entry
        // at position 4 that says 5 is reported and still gets 4.
        slot.index = static_cast<int>(i);
        int32_t index = -1;
        if (f.Int("index", index, true) && index != static_cast<int>(i))
            f.Problem("index " + std::to_string(index) + " does not match its position " + std::to_string(i) +
                      " (entries are never reordered or removed; retire a slot instead)");
        f.Bool("retired", slot.retired);
        bool hasItem = f.String("item", slot.itemId);
        f.ReportUnknownFields();
        Item* item = nullptr;
        // A slot must be either retired or filled, not both and not neither. In the two wrong
        // cases item stays null, so the slot is empty but still holds its place.
        if (slot.retired && hasItem) {
            f.Problem("a retired slot names no item");
        } else if (!slot.retired && !hasItem) {
            f.Problem("needs an item or \"retired\": true");
        } else if (hasItem) {
            item = ResolveItem(f, slot.itemId, "item");
            // Must run before the push below, otherwise the item would find itself. A repeated
            // item is reported and still put in its slot.
            if (item && data_.saveIds_.IndexOf(item) >= 0)
                f.Problem("item \"" + slot.itemId + "\" already has save identifier " +
                          std::to_string(data_.saveIds_.IndexOf(item)));
        }
        // Pushes null for a retired or unresolved slot. Leaving it out would shift the later items
        // down by one and change their identifiers.
        data_.saveIds_.Items().push_back(item);
        data_.saveIdEntries_.push_back(std::move(slot));
    }
}

// The list is optional: without it the result is empty and no problem is noted. Messages build on
// the caller's position, for example "itemsByLevel[2].currencyRewards[0]".
std::vector<CurrencyReward> ContentLoader::ReadRewards(JsonFields& fields, std::string_view name) {
    std::vector<CurrencyReward> rewards;
    const json* list = fields.Array(name);
    if (!list) return rewards;
    for (size_t i = 0; i < list->size(); ++i) {
        JsonFields r((*list)[i], fields.file(), fields.where() + "." + std::string(name) + "[" + std::to_string(i) + "]",
                     data_.problems_);
        CurrencyReward reward;
        std::string currency;
        if (r.String("currency", currency, true)) {
            // The comparison is exact, so "money" is reported as wrong. Such a row is still added,
            // with the type CurrencyReward starts with.
            if (currency == "Money")
                reward.currencyType = RewardCurrencyType::Money;
            else if (currency == "Gems")
                reward.currencyType = RewardCurrencyType::Gems;
            else
                r.Problem("currency must be \"Money\" or \"Gems\", found \"" + currency + "\"");
        }
        r.Int("amount", reward.amount, true);
        r.ReportUnknownFields();
        rewards.push_back(reward);
    }
    return rewards;
}

void ContentLoader::LoadPlayerLevels() {
    fs::path path = dir_ / "player_levels.json";
    auto doc = ReadFile(path, true);
    if (!doc) return;
    PlayerLevelTable& table = data_.playerLevels_;
    JsonFields root(*doc, path.string(), "", data_.problems_);
    // The lists in this file are independent: if one is missing, the ones after it are still read.
    // That is why there is no early return here, unlike in the other loaders.
    if (const json* levels = root.Array("levels", true)) {
        for (size_t i = 0; i < levels->size(); ++i) {
            JsonFields f((*levels)[i], path.string(), Where("levels", i, ""), data_.problems_);
            PlayerLevelThreshold row;
            f.Int("playerLevel", row.playerLevel, true);
            f.Int("expThreshold", row.expThreshold, true);
            f.ReportUnknownFields();
            table.levelData.push_back(row);
        }
    }
    if (const json* actions = root.Array("expPerActions")) {
        for (size_t i = 0; i < actions->size(); ++i) {
            JsonFields f((*actions)[i], path.string(), Where("expPerActions", i, ""), data_.problems_);
            ExpPerAction row;
            f.String("actionKey", row.actionKey, true);
            f.Int("expValue", row.expValue, true);
            f.ReportUnknownFields();
            table.expPerActionsData.push_back(row);
        }
    }
    table.defaultCurrencyRewards = ReadRewards(root, "defaultCurrencyRewards");
    if (const json* unlocks = root.Array("itemsByLevel", true)) {
        for (size_t i = 0; i < unlocks->size(); ++i) {
            JsonFields f((*unlocks)[i], path.string(), Where("itemsByLevel", i, ""), data_.problems_);
            LevelUnlocks entry;
            f.Int("level", entry.level, true);
            // Shared by the three id lists below, which are all optional. It passes over entries
            // that are not strings or not in the catalogue, so add receives a non-null item and
            // has to judge just its kind.
            auto readIds = [&](const char* name, auto&& add) {
                const json* ids = f.Array(name);
                if (!ids) return;
                for (const json& id : *ids) {
                    // Tested first because get<std::string>() throws on another type, and nothing
                    // in this loader would catch that.
                    if (!id.is_string()) {
                        f.Problem(std::string(name) + " must list item ids, found " + id.dump());
                        continue;
                    }
                    // The joined text, such as "fish entry", is a temporary that lives until the
                    // call is over, long enough for the c_str() pointer passed as role.
                    if (Item* item = ResolveItem(f, id.get<std::string>(), (std::string(name) + " entry").c_str())) add(item);
                }
            };
            readIds("aquariums", [&](Item* item) {
                if (auto* tank = dynamic_cast<AquariumPlaceableItem*>(item))
                    entry.aquariums.push_back(tank);
                else
                    f.Problem("aquariums lists \"" + item->id + "\", which is not a tank");
            });
            readIds("fish", [&](Item* item) {
                if (auto* fish = dynamic_cast<FishPlaceableItem*>(item))
                    entry.fish.push_back(fish);
                else
                    f.Problem("fish lists \"" + item->id + "\", which is not a fish");
            });
            readIds("items", [&](Item* item) {
                // This list takes plain Item pointers, so no cast is needed. A tank or fish is
                // reported as misplaced but is added all the same.
                if (ItemCategoryExtensions::IsAquarium(item->ItemCategory()) ||
                    ItemCategoryExtensions::IsFish(item->ItemCategory()))
                    f.Problem("items lists \"" + item->id + "\"; tanks and fish belong in aquariums and fish");
                entry.items.push_back(item);
            });
            entry.currencyRewards = ReadRewards(f, "currencyRewards");
            f.ReportUnknownFields();
            table.itemsByLevelData.push_back(std::move(entry));
        }
    }
    // Has to wait until here, as the four lists are read from root one after another; a call
    // further up would report the later ones as unknown.
    root.ReportUnknownFields();
}

void ContentLoader::LoadInfoBubbles() {
    fs::path path = dir_ / "info_bubbles.json";
    auto doc = ReadFile(path, true);
    if (!doc) return;
    InfoBubblesSystemSO& config = data_.infoBubbles_;
    JsonFields root(*doc, path.string(), "", data_.problems_);
    root.String("infoBubbleIcon", config.infoBubbleIcon, true);
    root.Color("urgentColor", config.urgentColor);
    const json* list = root.Array("infoBubbleDefinitions", true);
    root.ReportUnknownFields();
    // No early return when the list is missing, so the completeness check at the end still runs
    // and names the types that lack a definition.
    if (list) {
        for (size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            JsonFields f(entry, path.string(), Where("infoBubbleDefinitions", i, EntryLabel(entry, "bubbleType")),
                         data_.problems_);
            InfoBubblesSystemSO::InfoBubbleDefinition d;
            std::string type;
            // TypeFromName stores the type in d when it knows the name. An unknown name drops the
            // whole entry, as there is no type to file it under.
            if (f.String("bubbleType", type, true) && !InfoBubblesSystemSO::TypeFromName(type, d.bubbleType)) {
                f.Problem("bubbleType \"" + type + "\" is not a bubble type");
                continue;
            }
            f.Color("bubbleColor", d.bubbleColor);
            f.String("bubbleIcon", d.bubbleIcon);
            f.ReportUnknownFields();
            // Looked up before the push, or the new definition would be found as its own
            // duplicate. Both end up in the list.
            if (config.GetInfoBubbleDefinition(d.bubbleType))
                f.Problem("a second definition of " + type + " (the first one is used)");
            config.infoBubbleDefinitions.push_back(std::move(d));
        }
    }
    // Every type can be shown, so every type needs its look.
    for (int32_t v = 1; v <= InfoBubblesSystemSO::TypeCount; ++v) {
        // The cast relies on the types being numbered from 1 to TypeCount without gaps, which is
        // why the loop includes its upper bound.
        const auto type = static_cast<InfoBubblesSystemSO::InfoBubbleType>(v);
        if (!config.GetInfoBubbleDefinition(type))
            Problem(path, "no definition for the bubble type " + std::string(InfoBubblesSystemSO::TypeName(type)));
    }
}

void ContentLoader::LoadTexts() {
    fs::path folder = dir_ / "texts";
    std::vector<fs::path> files = JsonFilesIn(folder);
    if (files.empty()) Problem(folder, "no text tables (*.json) found");
    for (const fs::path& path : files) {
        auto doc = ReadFile(path, true);
        // One unreadable table is left out while the other languages still load.
        if (!doc) continue;
        JsonFields root(*doc, path.string(), "", data_.problems_);
        TextTable table;
        // The file name gives the code: texts/en.json becomes "en". The display name comes from
        // the "language" field instead.
        table.code = path.stem().string();
        root.String("language", table.language, true);
        if (const json* terms = root.Object("terms", true)) {
            for (auto it = terms->begin(); it != terms->end(); ++it) {
                // A term of another type, such as a number, is left out by itself and the rest of
                // the table is kept. The test also guards get<std::string>() below, which would
                // throw.
                if (!it->is_string()) {
                    root.Problem("term " + it.key() + " must be a string, found " + it->dump());
                    continue;
                }
                table.terms.emplace(it.key(), it->get<std::string>());
            }
        }
        root.ReportUnknownFields();
        // A table is added even when its language or terms are missing, so each file that parses
        // gives one table, in file name order.
        data_.textTables_.push_back(std::move(table));
    }
}

}  // namespace game
