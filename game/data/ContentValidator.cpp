/*
 * Checks loaded game content for internal consistency and collects one line of text per broken
 * rule, so a single run can report many problems. The folder overload of Validate loads the data
 * and hands it to the other overload, which runs a Checker once and builds the summary from the
 * same data. The checks share a read-only GameData and append to one list, which starts with the
 * problems found while loading. The save-identifier check also reads the lock file from disk and
 * counts its entries, and the summary uses that count after the run. MakeLockText produces text in
 * the line format that this check parses.
 */
#include "game/data/ContentValidator.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/data/TermKeys.h"
#include "game/data/WaterType.h"

namespace game {

namespace fs = std::filesystem;
using engine::Str;

namespace {

// Save identifiers whose objects get the dirty-filter look; the filters must sit exactly there.
constexpr int kFilterSaveIds[] = {32, 121, 122};

// The action keys that experience entries may use. CheckPlayerLevels tests both directions: each
// key here needs an entry, and each entry must use a key from here.
constexpr std::string_view kActionKeys[] = {"fish_level_up_1_2", "fish_level_up_2_3", "plant_level_up_1_2",
                                            "plant_level_up_2_3"};

// True for an empty string too, since all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for negative values, which the bytes of UTF-8 text can be where
// char is signed.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// Holds the state of one validation run. The checks don't throw or stop at a broken rule; they add
// a line and go on, so a later check can't assume that an earlier one passed.
class Checker {
public:
    // Keeps only a reference, so the GameData must outlive the checker.
    explicit Checker(const GameData& data) : data_(data) {}

    // Puts the loader's own problems first, then those of each check in a fixed order. The list is
    // moved out at the end, so call this once per Checker; lockedSlots stays readable afterwards.
    std::vector<std::string> Run() {
        for (const ContentProblem& p : data_.Problems()) problems_.push_back(p.ToString());
        CheckTanks();
        CheckItems();
        CheckFish();
        CheckPlants();
        CheckSaveIds();
        CheckPlayerLevels();
        CheckStarterBudget();
        CheckTexts();
        return std::move(problems_);
    }

    // Number of well-formed lock file lines seen by CheckSaveIds, including those whose identifier
    // is no longer in the catalogue. It stays 0 when the lock file can't be opened, and is
    // meaningful only after Run.
    int lockedSlots = 0;

private:
    // Joins file and message the same way as ContentProblem::ToString, so loader problems and
    // check problems read alike. An empty file leaves the message without a prefix.
    void Add(const std::string& file, const std::string& message) {
        problems_.push_back(file.empty() ? message : file + ": " + message);
    }
    std::string File(const char* relative) const { return (data_.ContentDir() / relative).string(); }

    // Builds both field names from one suffix: "Speed" with 0.2 and 0.1 gives "minSpeed 0.2 is
    // above maxSpeed 0.1". Equal bounds pass, so a range may be a single value.
    template <class T>
    void CheckRange(const std::string& file, const std::string& who, const char* what, T min, T max) {
        if (min > max) Add(file, Str(who, ": min", what, " ", min, " is above max", what, " ", max));
    }

    // Checks the level table of one species, for fish and plants alike. `who` names the species in
    // the messages, and isFish turns on the hunger rule, which plants don't have.
    void CheckLevelTable(const std::string& file, const std::string& who, const std::vector<LevelUpData>& rows,
                         bool isFish) {
        if (rows.empty()) {
            Add(file, who + ": level table is empty");
            return;
        }
        // Row i must hold level i + 1, so a table can be indexed by level - 1. With levels 1, 2,
        // 4, 5 the rows 2 and 3 are both reported, because everything after a gap is shifted.
        for (size_t i = 0; i < rows.size(); ++i) {
            const LevelUpData& r = rows[i];
            std::string row = Str(who, ": level row ", i);
            if (r.level != static_cast<int>(i) + 1)
                Add(file, Str(row, " has level ", r.level, "; levels must run 1, 2, 3... without gaps"));
            // The first row may need 0 satisfaction, as it is the starting level. Later rows need
            // more than 0.
            if (i == 0 && r.requiredSatisfaction < 0)
                Add(file, Str(row, ": requiredSatisfaction ", r.requiredSatisfaction, " must not be negative"));
            if (i > 0 && r.requiredSatisfaction <= 0)
                Add(file, Str(row, ": requiredSatisfaction ", r.requiredSatisfaction,
                              " must be positive (each level-up needs satisfaction)"));
            // Written as a negated comparison so that NaN is reported too; `<= 0` would be false
            // for NaN and let it through.
            if (!(r.perLevelSize > 0)) Add(file, Str(row, ": perLevelSize ", r.perLevelSize, " must be positive"));
            if (r.perLevelWorth < 0) Add(file, Str(row, ": perLevelWorth ", r.perLevelWorth, " must not be negative"));
            if (r.expPerLevelUpValue < 0)
                Add(file, Str(row, ": expPerLevelUpValue ", r.expPerLevelUpValue, " must not be negative"));
            if (isFish && !(r.maxHunger > 0)) Add(file, Str(row, ": maxHunger ", r.maxHunger, " must be positive"));
        }
    }

    void CheckTanks() {
        std::string file = File("tanks.json");
        const auto& sizes = data_.AquariumSizes();
        if (sizes.empty()) Add(file, "no tank sizes");
        for (size_t i = 0; i < sizes.size(); ++i) {
            const AquariumSO& t = *sizes[i];
            std::string who = Str("tanks[", i, "] (", t.name, ")");
            // The id doubles as the index of the tank template, so inserting or reordering tanks
            // in the list means renumbering them. The third tank, at i = 2, must have aquariumId
            // 2.
            if (t.aquariumId != static_cast<int>(i))
                Add(file, Str(who, ": aquariumId ", t.aquariumId, " must equal its position ", i,
                              " (the index of its tank template)"));
            if (t.waterCapacity <= 0) Add(file, Str(who, ": waterCapacity must be positive"));
            if (t.maxDecorationsCount < 0 || t.maxFishCount < 0 || t.maxPlantsCount < 0)
                Add(file, who + ": limits must not be negative");
            if (!(t.innerWidth > 0 && t.innerDepth > 0 && t.innerHeight > 0 && t.waterHeight > 0))
                Add(file, who + ": innerSize values must be positive");
            // Water exactly level with the glass passes; only water above it is reported.
            if (t.waterHeight > t.innerHeight)
                Add(file, Str(who, ": waterHeight ", t.waterHeight, " is above the glass height ", t.innerHeight));
            // A size is of use to the player only through a catalogue item, so the link is checked
            // from the size back to the item.
            if (!data_.FindTankItem(t.aquariumId)) Add(file, who + ": no catalogue tank item carries this size");
        }
    }

    // Item problems carry no file name, because the catalogue is spread over several files; the
    // item id in the message is what locates the entry.
    void CheckItems() {
        for (const Item* item : data_.Items()) {
            std::string who = "item " + item->id;
            ItemCategory c = item->ItemCategory();
            if (Blank(item->Name())) Add("", who + ": name is empty");
            if (item->itemCost < 0) Add("", Str(who, ": itemCost ", item->itemCost, " must not be negative"));
            // Null for items that are not placeable, which skips the template and Temperature
            // rules below.
            auto* placeable = dynamic_cast<const PlaceableItem*>(item);
            if (placeable && placeable->PhysicalRepresentation().empty()) Add("", who + ": template is empty");
            if (c == ItemCategory::FreshFish || c == ItemCategory::FreshPlants) {
                if (item->waterType != WaterType::Fresh) Add("", who + ": a fresh-water item needs waterType \"F\"");
            }
            if (c == ItemCategory::SaltFish || c == ItemCategory::SaltPlants) {
                if (item->waterType != WaterType::Salt) Add("", who + ": a salt-water item needs waterType \"S\"");
            }
            // Checks the link from item to species. CheckFish covers the other side, where two
            // species claim the same item.
            if (ItemCategoryExtensions::IsFish(c) && !data_.FindFishByItem(item))
                Add("", who + ": no fish species uses this item");
            if (ItemCategoryExtensions::IsPlant(c) && !data_.FindPlantByItem(item))
                Add("", who + ": no plant species uses this item");
            if (auto* food = dynamic_cast<const FishFoodPlaceableItem*>(item)) {
                if (!(food->foodAmountContained > 0)) Add("", who + ": foodAmountContained must be positive");
                // Every food category except FishFoodCarnivore expects Herbivore. Omnivore, the
                // field's default, therefore never matches, and a food item left at the default is
                // reported.
                NutritionType expected =
                    c == ItemCategory::FishFoodCarnivore ? NutritionType::Carnivore : NutritionType::Herbivore;
                if (food->nutritionType != expected)
                    Add("", Str(who, ": a ", ItemCategoryName(c), " item must have nutritionType ",
                                NutritionTypeName(expected)));
            }
            if (c == ItemCategory::Temperature && placeable) {
                // The tracker and the shop only know these two kinds; anything else would break the
                // alignment of the tank's saved lists.
                const std::string& base = placeable->baseItemName;
                // A base name outside these two is reported here, and may be reported again by the
                // name rule below if the item is called "Thermometer".
                if (base != "heater" && base != "thermometer")
                    Add("", who + ": a Temperature item needs baseItemName \"heater\" or \"thermometer\"");
                // Purchases install an item named exactly "Thermometer" in the thermometer holder.
                if ((base == "thermometer") != (item->Name() == "Thermometer"))
                    Add("", who + ": the thermometer must be named \"Thermometer\" and only it");
            }
            if (c == ItemCategory::Filters) {
                // A negative identifier is skipped here, since CheckSaveIds reports items that
                // have no place in the catalogue.
                int id = data_.GetSaveId(item);
                if (id >= 0 && std::find(std::begin(kFilterSaveIds), std::end(kFilterSaveIds), id) == std::end(kFilterSaveIds))
                    Add(File("save_ids.json"),
                        Str("filter ", item->id, " has save identifier ", id, "; filters must use 32, 121 or 122"));
            }
        }
    }

    void CheckFish() {
        std::string file = File("species/fish.json");
        const auto& list = data_.AllFish().allFishScriptables;
        // Each maximum is taken over all tanks on its own, so the four may come from different
        // tanks. Tanks allowing 20 fish with 5 plants and 10 fish with 15 plants give maxima of 20
        // and 15.
        int maxFish = 0, maxPlants = 0, maxDecorations = 0, maxCapacity = 0;
        for (const AquariumSO* t : data_.AquariumSizes()) {
            maxFish = std::max(maxFish, t->maxFishCount);
            maxPlants = std::max(maxPlants, t->maxPlantsCount);
            maxDecorations = std::max(maxDecorations, t->maxDecorationsCount);
            maxCapacity = std::max(maxCapacity, t->waterCapacity);
        }
        // Numbers and items already claimed by earlier species. insert().second is false for a
        // repeat, so the later species is the one reported.
        std::set<int> seenNumbers;
        std::set<const Item*> seenItems;
        for (size_t i = 0; i < list.size(); ++i) {
            const FishScriptable& f = *list[i];
            std::string who = Str("fish[", i, "] (", f.name, ")");
            if (!seenNumbers.insert(f.idNumber).second)
                Add(file, Str(who, ": idNumber ", f.idNumber, " is already used by another species"));
            // Stricter than uniqueness: numbers 0, 2, 1 are all different, yet the last two are
            // reported for being out of place. A repeated number can thus produce two lines for
            // one species.
            if (f.idNumber != static_cast<int>(i))
                Add(file, Str(who, ": idNumber ", f.idNumber, " must equal its position ", i,
                              " (the index of its template in every tank)"));
            // The null test keeps species without an item from being reported as sharing one.
            if (f.FishPlaceableItem() && !seenItems.insert(f.FishPlaceableItem()).second)
                Add(file, Str(who, ": item ", f.FishPlaceableItem()->id, " already belongs to another species"));
            CheckLevelTable(file, who, f.levelUpData, true);
            CheckRange(file, who, "Speed", f.minSpeed, f.maxSpeed);
            if (!(f.minSpeed > 0)) Add(file, Str(who, ": minSpeed must be positive"));
            CheckRange(file, who, "Temperature", f.minTemperature, f.maxTemperature);
            CheckRange(file, who, "Plants", f.minPlants, f.maxPlants);
            CheckRange(file, who, "Decorations", f.minDecorations, f.maxDecorations);
            CheckRange(file, who, "FishAmount", f.minFishAmount, f.maxFishAmount);
            // A minimum no tank can hold would make the species impossible to satisfy.
            if (!data_.AquariumSizes().empty()) {
                // A minimum equal to the largest limit passes, because one tank can still meet it.
                // The whole group is skipped when there are no tank sizes, as the maxima would all
                // be 0 and CheckTanks already reports the empty list.
                if (f.minFishAmount > maxFish)
                    Add(file, Str(who, ": minFishAmount ", f.minFishAmount, " is above every tank's maxFishCount"));
                if (f.minPlants > maxPlants)
                    Add(file, Str(who, ": minPlants ", f.minPlants, " is above every tank's maxPlantsCount"));
                if (f.minDecorations > maxDecorations)
                    Add(file, Str(who, ": minDecorations ", f.minDecorations, " is above every tank's maxDecorationsCount"));
                if (f.minAquariumCapacity > maxCapacity)
                    Add(file, Str(who, ": minAquariumCapacity ", f.minAquariumCapacity, " is above every tank's capacity"));
            }
            if (f.predatorLevel != 0 && f.predatorLevel != 5 && f.predatorLevel != 10)
                Add(file, Str(who, ": predatorLevel ", f.predatorLevel, " must be 0, 5 or 10"));
            if (f.hungerPerHoursDecrease < 0) Add(file, who + ": hungerPerHoursDecrease must not be negative");
            if (f.secondsToDie <= 0) Add(file, who + ": secondsToDie must be positive");
            if (f.minAquariumCapacity < 0) Add(file, who + ": minAquariumCapacity must not be negative");
            if (!(f.look.bodyLength > 0) || !(f.look.bodyRatio > 0)) Add(file, who + ": look sizes must be positive");
        }
    }

    void CheckPlants() {
        std::string file = File("species/plants.json");
        const auto& list = data_.AllPlants().allPlantScriptables;
        for (size_t i = 0; i < list.size(); ++i) {
            const PlantScriptable& p = *list[i];
            std::string who = Str("plants[", i, "] (", p.name, ")");
            // Passing false leaves maxHunger out of the level table check.
            CheckLevelTable(file, who, p.levelUpData, false);
            CheckRange(file, who, "Temperature", p.minTemperature, p.maxTemperature);
        }
    }

    // First makes sure that each item has an identifier, then compares the catalogue with the lock
    // file line by line. Saved tanks store these indices, so a slot that changes its meaning would
    // make an old save load the wrong item or none.
    void CheckSaveIds() {
        std::string file = File("save_ids.json");
        const Inventory& catalogue = data_.SaveIdCatalogue();
        for (const Item* item : data_.Items())
            if (catalogue.IndexOf(item) < 0) Add(file, "item " + item->id + " has no save identifier");

        fs::path lockPath = data_.ContentDir() / ContentValidator::LockFileName;
        std::ifstream in(lockPath);
        // Without the lock file there is nothing to compare, so the check ends here; lockedSlots
        // stays 0 and the summary counts every slot as not yet locked.
        if (!in) {
            Add(lockPath.string(), "lock file is missing (it records the identifiers already shipped)");
            return;
        }
        const auto& entries = data_.SaveIdEntries();
        std::string line;
        int lineNo = 0;
        int expected = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            // Skipped lines still count in lineNo, so the reported numbers match what an editor
            // shows.
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            int index = -1;
            std::string id;
            // An unreadable line doesn't advance `expected`. If it stood for index 1, the next
            // line, index 2, is reported as well, because 1 is still awaited.
            if (!(words >> index >> id)) {
                Add(lockPath.string(), Str("line ", lineNo, ": expected \"<index> <item id or ->\""));
                continue;
            }
            if (index != expected) {
                Add(lockPath.string(), Str("line ", lineNo, ": index ", index, " where ", expected, " was expected"));
                // Resuming from the index found keeps one gap from flagging every later line. For
                // indices 0, 1, 3, 4 only the 3 is reported: `expected` becomes 3, then 4, and the
                // last line matches.
                expected = index;
            }
            ++expected;
            ++lockedSlots;
            bool lockedRetired = id == "-";
            // Must come before the lookup below, which would otherwise read outside the vector.
            // With 120 entries the last valid index is 119, so a lock line for 120 means the list
            // has shrunk.
            if (index < 0 || index >= static_cast<int>(entries.size())) {
                Add(file, Str("save identifier ", index, " (", id, ") was removed; entries may only be appended"));
                continue;
            }
            const SaveIdEntry& now = entries[static_cast<size_t>(index)];
            // Writing a retired slot as "-", just as the lock file does, lets one comparison
            // accept both an unchanged item and a slot that is still retired.
            std::string nowId = now.retired ? "-" : now.itemId;
            if (nowId == id) continue;
            // Past the comparison the two sides differ, so at most one of them is retired. That
            // leaves three cases: a retired slot reused, an item retired after it was locked, and
            // one item replaced by another.
            if (lockedRetired)
                Add(file, Str("save identifier ", index, " was retired and now names ", nowId,
                              "; append new items at the end instead"));
            else if (now.retired)
                Add(file, Str("save identifier ", index, " (", id, ") was retired; saved tanks holding it could not load it"));
            else
                Add(file, Str("save identifier ", index, " was ", id, " and is now ", nowId,
                              "; identifiers are never reordered or reused"));
        }
    }

    void CheckPlayerLevels() {
        std::string file = File("player_levels.json");
        const PlayerLevelTable& t = data_.PlayerLevels();
        if (t.levelData.empty()) Add(file, "levels is empty");
        for (size_t i = 0; i < t.levelData.size(); ++i) {
            const PlayerLevelThreshold& l = t.levelData[i];
            if (l.playerLevel != static_cast<int>(i) + 1)
                Add(file, Str("levels[", i, "]: playerLevel ", l.playerLevel, "; levels must run 1, 2, 3... without gaps"));
            if (l.expThreshold <= 0) Add(file, Str("levels[", i, "]: expThreshold ", l.expThreshold, " must be positive"));
        }
        for (std::string_view key : kActionKeys) {
            // Counts entries for this key; the loop after this one catches entries with unknown
            // keys, such as a misspelt one, which would show up in both loops.
            auto n = std::count_if(t.expPerActionsData.begin(), t.expPerActionsData.end(),
                                   [&](const ExpPerAction& a) { return a.actionKey == key; });
            if (n == 0) Add(file, Str("expPerActions: no entry for action ", key));
        }
        for (const ExpPerAction& a : t.expPerActionsData)
            if (std::find(std::begin(kActionKeys), std::end(kActionKeys), a.actionKey) == std::end(kActionKeys))
                Add(file, "expPerActions: action key " + a.actionKey + " is not supported");

        auto checkRewards = [&](const std::string& who, const std::vector<CurrencyReward>& rewards) {
            for (const CurrencyReward& r : rewards)
                if (r.amount <= 0) Add(file, Str(who, ": reward amount ", r.amount, " must be positive"));
        };
        checkRewards("defaultCurrencyRewards", t.defaultCurrencyRewards);
        // Taken from the last row, which is the highest level as long as the numbering rule above
        // holds. With no levels it is 0, so each unlock entry is reported as out of range.
        int topLevel = t.levelData.empty() ? 0 : t.levelData.back().playerLevel;
        // Collects items across all unlock entries: a failed insert reveals a repeat, and the last
        // loop reports catalogue items that were never added.
        std::set<const Item*> unlocked;
        for (size_t i = 0; i < t.itemsByLevelData.size(); ++i) {
            const LevelUnlocks& u = t.itemsByLevelData[i];
            std::string who = Str("itemsByLevel[", i, "] (level ", u.level, ")");
            if (u.level < 1 || u.level > topLevel)
                Add(file, Str(who, ": level is outside the level table 1..", topLevel));
            checkRewards(who, u.currencyRewards);
            for (const Item* item : u.AllItems())
                if (!unlocked.insert(item).second) Add(file, who + ": item " + item->id + " is unlocked at two levels");
        }
        for (const Item* item : data_.Items())
            if (!unlocked.contains(item)) Add(file, "item " + item->id + " is unlocked at no level");
    }

    // A new player's money buys a first working tank from what level 1 unlocks: the smallest tank,
    // a filter, a heater, a plant, two fish and food, with money left over.
    void CheckStarterBudget() {
        // Prices each need separately with the cheapest matching item unlocked at level 1, then
        // compares the sum with StarterMoney.
        const std::string file = File("player_levels.json");
        const PlayerLevelTable& t = data_.PlayerLevels();
        if (static_cast<int>(t.levelData.size()) < ContentValidator::MinPlayerLevels)
            Add(file, Str("levels: ", t.levelData.size(), " levels; at least ", ContentValidator::MinPlayerLevels,
                          " are needed"));
        // Several unlock entries may name level 1, so their items are gathered together.
        std::vector<const Item*> starters;
        for (const LevelUnlocks& u : t.itemsByLevelData)
            if (u.level == 1)
                for (const Item* item : u.AllItems()) starters.push_back(item);
        // One part of the first tank: the wording for messages, how many are bought, and a test
        // for matching items. The test is a plain function pointer, so the lambdas below can't
        // capture anything.
        struct Need {
            const char* what;
            int count;
            bool (*fits)(const Item&);
        };
        const Need needs[] = {
            {"a tank", 1, [](const Item& i) { return ItemCategoryExtensions::IsAquarium(i.ItemCategory()); }},
            {"a filter", 1, [](const Item& i) { return i.ItemCategory() == ItemCategory::Filters; }},
            {"a heater", 1,
             [](const Item& i) {
                 // Recognised by base name rather than category, because the Temperature category
                 // holds thermometers as well.
                 const auto* p = dynamic_cast<const PlaceableItem*>(&i);
                 return p && p->baseItemName == "heater";
             }},
            {"a plant", 1, [](const Item& i) { return ItemCategoryExtensions::IsPlant(i.ItemCategory()); }},
            {"two fish", 2, [](const Item& i) { return ItemCategoryExtensions::IsFish(i.ItemCategory()); }},
            {"food", 1, [](const Item& i) { return ItemCategoryExtensions::IsFood(i.ItemCategory()); }},
        };
        float total = 0;
        bool complete = true;
        // Selection is by price alone, so the tank counted is the cheapest one unlocked, whatever
        // its size. On a tie the first item found stays.
        for (const Need& n : needs) {
            const Item* cheapest = nullptr;
            for (const Item* item : starters)
                if (item && n.fits(*item) && (!cheapest || item->itemCost < cheapest->itemCost)) cheapest = item;
            if (!cheapest) {
                Add(file, Str("level 1 unlocks no item for ", n.what, " of a first tank"));
                complete = false;
                continue;
            }
            // Both fish are taken to be the cheapest kind: at a price of 12 they add 24.
            total += cheapest->itemCost * static_cast<float>(n.count);
        }
        // Compared only when every need was met, since a partial sum would look affordable. The
        // total must stay strictly below StarterMoney: with 200, a total of 199 passes and exactly
        // 200 is reported.
        if (complete && !(total < static_cast<float>(ContentValidator::StarterMoney)))
            Add(file, Str("a first tank from level 1 (the smallest tank, a filter, a heater, a plant, two fish and "
                          "food) costs ", total, ", which a new player's ", ContentValidator::StarterMoney,
                          " money does not cover with some to spare"));
    }

    void CheckTexts() {
        const auto& tables = data_.TextTables();
        for (const char* language : {"English", "Polish"})
            if (!data_.FindTextTable(language)) Add(File("texts"), Str("no text table for language ", language));

        // Keys that every language must have, with text that isn't blank. An item's name and
        // description are themselves text keys, so renaming an item means renaming its entry in
        // each table.
        std::set<std::string> required(GameTermKeys().begin(), GameTermKeys().end());
        required.insert(DeathReasonKeys().begin(), DeathReasonKeys().end());
        for (const Item* item : data_.Items()) {
            if (!item->Name().empty()) required.insert(item->Name());
            if (!item->itemDescription.empty()) required.insert(item->itemDescription);
            else Add("", "item " + item->id + ": itemDescription is empty");
        }
        // Union of the keys of all tables. It finds keys outside the required set that only some
        // languages have: one present in English alone is reported for Polish.
        std::set<std::string> anyTable;
        for (const TextTable& t : tables)
            for (const auto& [key, text] : t.terms) anyTable.insert(key);

        for (const TextTable& t : tables) {
            std::string file = (data_.ContentDir() / "texts" / (t.code + ".json")).string();
            // Find gives null for an absent key, which keeps a missing text apart from one that is
            // present but blank.
            for (const std::string& key : required) {
                const std::string* text = t.Find(key);
                if (!text)
                    Add(file, "missing text for " + key);
                else if (Blank(*text))
                    Add(file, "text for " + key + " is empty");
            }
            for (const std::string& key : anyTable)
                if (!required.contains(key) && !t.Find(key)) Add(file, "missing text for " + key + " (other languages have it)");
            // These texts have a value filled in at {0}; without it the value would not appear. A
            // table lacking the key altogether isn't reported by this loop.
            for (const char* key : {"TextSellAquariumPopUp", "CrashReportNotice"})
                if (const std::string* text = t.Find(key); text && text->find("{0}") == std::string::npos)
                    Add(file, Str("text for ", key, " needs the placeholder {0}"));
        }
    }

    const GameData& data_;
    std::vector<std::string> problems_;
};

}  // namespace

// Loads with logging off, because the loader's problems come back in the report. The report holds
// only its own strings, so it stays valid after the data is freed here.
ContentReport ContentValidator::Validate(const fs::path& contentDir) {
    std::unique_ptr<GameData> data = GameData::Load(contentDir, false);
    return Validate(*data);
}

ContentReport ContentValidator::Validate(const GameData& data) {
    Checker checker(data);
    ContentReport report;
    // Has to run before the lines below, which read lockedSlots and report.ok().
    report.problems = checker.Run();
    size_t slots = data.SaveIdEntries().size();
    // The comparison guards the unsigned subtraction: 130 slots with 125 locked gives 5, while a
    // lock file longer than the catalogue gives 0 instead of wrapping to a huge number.
    size_t unlocked = slots > static_cast<size_t>(checker.lockedSlots) ? slots - static_cast<size_t>(checker.lockedSlots) : 0;
    report.summary = Str(report.ok() ? "Content OK: " : "Content has problems: ", data.Items().size(), " items, ",
                         data.AquariumSizes().size(), " tank sizes, ", data.AllFish().allFishScriptables.size(),
                         " fish and ", data.AllPlants().allPlantScriptables.size(), " plant species, ", slots,
                         " save identifiers (", unlocked, " not yet in ", LockFileName, "), ",
                         data.PlayerLevels().levelData.size(), " player levels, ", data.TextTables().size(),
                         " languages in ", data.ContentDir().string());
    return report;
}

// Writes one "<index> <item id>" line per entry in catalogue order, the form CheckSaveIds reads
// back; its '#' header lines are skipped there. It only returns the text, so saving it is up to
// the caller. Regenerating the whole file accepts the current catalogue as shipped, including any
// changed slots the check would have reported.
std::string ContentValidator::MakeLockText(const GameData& data) {
    std::string text =
        "# Save identifiers already shipped: \"<index> <item id>\", \"-\" for a retired slot.\n"
        "# Saved tanks store these indices. save_ids.json may only grow at its end; every line here\n"
        "# must keep matching it. After appending entries, add their lines here.\n";
    for (const SaveIdEntry& e : data.SaveIdEntries())
        text += Str(e.index, " ", e.retired ? std::string("-") : e.itemId, "\n");
    return text;
}

}  // namespace game
