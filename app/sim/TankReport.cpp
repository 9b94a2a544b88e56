/*
 * Turns the live tanks of the running game scene into plain report records and prints those as
 * text or JSON. CollectTanks walks the aquarium roster and fills a record for each tank, with
 * DescribeFish and DescribePlant reading the creatures. ReportText and ReportJson work on the
 * finished GameReport alone, so they need no scene. Collecting has to happen while the scene is
 * loaded, since the names, states and values are read from its objects.
 */
#include "app/sim/TankReport.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/storage/JsonDates.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/CatchFish.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/AquariumPlaceableItem.h"
#include "game/data/AquariumSO.h"
#include "game/data/FishScriptable.h"
#include "game/data/Item.h"
#include "game/data/PlantScriptable.h"
#include "game/localization/LocalizedTexts.h"

namespace sim {

namespace {

// Falls back to the key itself when there is no translation, so a missing text shows up as its key
// instead of a blank. An empty key gives an empty text without a lookup.
std::string Localized(const std::string& key) {
    std::string text;
    return !key.empty() && game::LocalizedTexts::TryGetTranslation(key, text) ? text : key;
}

FishReport DescribeFish(const game::SchoolChild& fish) {
    FishReport r;
    r.speciesId = fish.GetIdNumber();
    // The placeable item is preferred because it has both an id and a translatable name. Without
    // it the species' own name fills both fields, and without a fishSetup both stay unset.
    if (const game::FishScriptable* species = fish.fishSetup) {
        if (const game::Item* item = species->FishPlaceableItem()) {
            r.species = item->id;
            r.speciesName = Localized(item->Name());
        } else {
            r.species = r.speciesName = species->name;
        }
    }
    r.hunger = fish.FishHungerLvl;
    r.maxHunger = fish.MaxFishHungerLvl();
    r.level = fish.SatisfactionModule().Level();
    r.satisfaction = fish.SatisfactionModule().GetTotalSatisfaction();
    const game::CatchFish& death = fish.CatchFish();
    // Death is tested before dying, so a fish for which both hold is reported as dead. A living
    // fish gets no reason key, and its reason text is therefore empty too.
    if (death.IsFishDead) {
        r.state = "dead";
        r.reasonKey = death.DieReasonToLocalize;
    } else if (death.IsDying()) {
        r.state = "dying";
        r.reasonKey = death.DieReasonToLocalize;
    } else {
        r.state = "alive";
    }
    r.reason = Localized(r.reasonKey);
    return r;
}

PlantReport DescribePlant(const game::PlantManager& plant) {
    PlantReport r;
    // The grab item's asset comes first, as it carries an id and a translatable name; the plant's
    // scriptable is the fallback and gives one name for both.
    if (const game::GrabItem* grab = plant.grabItem.get(); grab && grab->objectAssetItem) {
        r.species = grab->objectAssetItem->id;
        r.speciesName = Localized(grab->objectAssetItem->Name());
    } else if (plant.PlantScriptable()) {
        r.species = r.speciesName = plant.PlantScriptable()->name;
    }
    r.level = plant.SatisfactionModule().Level();
    r.satisfaction = plant.SatisfactionModule().GetTotalSatisfaction();
    if (plant.IsPlantDead) {
        r.state = "dead";
        r.reasonKey = plant.plantDeathReasonKey;
    } else {
        // Both conditions are needed for "growing": a healthy plant that cannot grow is listed as
        // "not growing", with no reason key.
        r.state = plant.PlantInGoodCondition && plant.canGrow ? "growing" : "not growing";
    }
    r.reason = Localized(r.reasonKey);
    return r;
}

std::string Fixed(double v, int digits) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(digits) << v;
    return out.str();
}

// Rounds to whole seconds before splitting, so 59.6 becomes "1m 0s" and not "60s". Once a larger
// unit appears the smaller ones follow even at zero: 93784 gives "1d 2h 3m 4s" and 86400 gives "1d
// 0h 0m 0s".
std::string SpanText(double seconds) {
    const long s = static_cast<long>(std::llround(seconds));
    std::ostringstream out;
    if (s >= 86400) out << s / 86400 << "d ";
    if (s >= 3600) out << (s % 86400) / 3600 << "h ";
    if (s >= 60) out << (s % 3600) / 60 << "m ";
    out << s % 60 << "s";
    return out.str();
}

}  // namespace

std::string DateText(engine::DateTime date) {
    std::string text = engine::WriteRecordDate(date);
    // The record writer may return a quoted JSON string; the quotes go, because ReportJson adds
    // its own. The size test keeps a lone quote from counting as both the opening and the closing
    // one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

std::vector<TankReport> CollectTanks() {
    std::vector<TankReport> tanks;
    game::AquariumsManager* roster = game::AquariumsManager::aquariumsManager.get();
    // Without a roster, as when the game scene is not loaded, the result is an empty list and not
    // an error.
    if (!roster) return tanks;
    int index = 0;
    for (const engine::Ref<engine::GameObject>& object : roster->aquariumList) {
        if (!object) continue;
        auto* tank = object->GetComponent<game::TankController>();
        if (!tank) continue;
        TankReport t;
        // The index advances only for entries that really are tanks, so skipped ones leave no gaps
        // in the numbering.
        t.index = index++;
        if (const game::AquariumSO* size = tank->AquariumSO()) t.type = size->aquariumId;
        if (tank->GetAquariumPlaceableItem()) t.name = Localized(tank->GetAquariumPlaceableItem()->Name());
        t.waterType = tank->GetAquariumWaterType();
        t.temperature = static_cast<int>(tank->GetCurrentAquariumTemperature());
        // Rounds to the nearest whole number, with halves going to the even one in the default
        // rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
        t.value = static_cast<int>(std::nearbyint(tank->GetAquariumValue()));
        if (game::SchoolController* school = tank->GetSchoolController()) {
            for (const auto& fish : school->_roamers)
                if (fish) t.fish.push_back(DescribeFish(*fish));
        }
        // Groups the fish by species. The sort is stable, so fish of one species keep the order
        // they have in the school.
        std::stable_sort(t.fish.begin(), t.fish.end(),
                         [](const FishReport& a, const FishReport& b) { return a.speciesId < b.speciesId; });
        if (game::IsAquariumEmpty* contents = tank->IsAquariumEmpty())
            for (const game::PlantManager* plant : contents->GetPlants())
                if (plant) t.plants.push_back(DescribePlant(*plant));
        tanks.push_back(std::move(t));
    }
    return tanks;
}

std::string ReportText(const GameReport& report) {
    std::ostringstream out;
    out << "Saved " << report.saveTime << "; report for " << report.now;
    // The span is mentioned only when time was advanced; a report of the save as it stands leaves
    // it out.
    if (report.advancedSeconds > 0) out << " (" << SpanText(report.advancedSeconds) << " later)";
    out << "\n";
    if (report.tanks.empty()) out << "No tanks.\n";
    for (const TankReport& t : report.tanks) {
        // People see tanks counted from 1, while the JSON keeps the index from 0. Any water type
        // other than "S" reads as fresh.
        out << "\nTank " << t.index + 1 << ": " << t.name << " (" << (t.waterType == "S" ? "salt" : "fresh")
            << " water), " << t.temperature << " °C, value " << t.value << "\n";
        // The map holds pointers into t.fish, which is not changed while they are in use. It
        // yields species in ascending id, and a group exists only once it has a fish, so front()
        // below is valid.
        std::map<int, std::vector<const FishReport*>> bySpecies;
        for (const FishReport& f : t.fish) bySpecies[f.speciesId].push_back(&f);
        if (t.fish.empty()) out << "  No fish.\n";
        for (const auto& [id, fish] : bySpecies) {
            int alive = 0;
            // Adds 1 for each fish that is not dead, so dying ones count as alive: one alive, one
            // dying and one dead give "3 fish, 2 alive".
            for (const FishReport* f : fish) alive += f->state != "dead";
            out << "  " << fish.front()->speciesName << ": " << fish.size() << " fish, " << alive << " alive\n";
            for (const FishReport* f : fish) {
                out << "    hunger " << Fixed(f->hunger, 1) << "/" << Fixed(f->maxHunger, 0) << ", level " << f->level
                    << ", satisfaction " << Fixed(f->satisfaction, 1) << ", " << f->state;
                // The key, not the text, decides whether a reason is shown; living fish have none.
                if (!f->reasonKey.empty()) out << " (" << f->reason << ")";
                out << "\n";
            }
        }
        if (t.plants.empty()) out << "  No plants.\n";
        for (const PlantReport& p : t.plants) {
            out << "  " << p.speciesName << ": level " << p.level << ", satisfaction " << Fixed(p.satisfaction, 1)
                << ", " << p.state;
            if (!p.reasonKey.empty()) out << " (" << p.reason << ")";
            out << "\n";
        }
    }
    return out.str();
}

std::string ReportJson(const GameReport& report) {
    // The ordered variant writes keys in the order they are assigned here; the plain json type
    // would sort them by name.
    nlohmann::ordered_json root;
    root["saveTime"] = report.saveTime;
    root["now"] = report.now;
    root["advancedSeconds"] = report.advancedSeconds;
    // Starting from an explicit array makes a report without tanks print [] where an untouched
    // value would print null. The fish and plants lists below do the same.
    root["tanks"] = nlohmann::ordered_json::array();
    for (const TankReport& t : report.tanks) {
        nlohmann::ordered_json tank;
        tank["index"] = t.index;
        tank["type"] = t.type;
        tank["name"] = t.name;
        tank["waterType"] = t.waterType;
        tank["temperature"] = t.temperature;
        tank["value"] = t.value;
        tank["fish"] = nlohmann::ordered_json::array();
        for (const FishReport& f : t.fish) {
            // A braced list whose elements are all pairs starting with a string becomes a JSON
            // object, so each push adds one fish object.
            tank["fish"].push_back({{"speciesId", f.speciesId},
                                    {"species", f.species},
                                    {"speciesName", f.speciesName},
                                    {"hunger", f.hunger},
                                    {"maxHunger", f.maxHunger},
                                    {"level", f.level},
                                    {"satisfaction", f.satisfaction},
                                    {"state", f.state},
                                    {"reasonKey", f.reasonKey},
                                    {"reason", f.reason}});
        }
        tank["plants"] = nlohmann::ordered_json::array();
        for (const PlantReport& p : t.plants) {
            tank["plants"].push_back({{"species", p.species},
                                      {"speciesName", p.speciesName},
                                      {"level", p.level},
                                      {"satisfaction", p.satisfaction},
                                      {"state", p.state},
                                      {"reasonKey", p.reasonKey},
                                      {"reason", p.reason}});
        }
        root["tanks"].push_back(std::move(tank));
    }
    // Indents by two spaces. The library writes numbers that are not finite as null and throws if
    // a string is not valid UTF-8.
    return root.dump(2) + "\n";
}

}  // namespace sim
