/*
 * Shows the inspected creature's needs as rows, refreshed on a timer. Refresh finds the creature
 * anew, turns it into a list of CreatureNeed and fills the rows from it by position; Name, Value
 * and Fix make the texts for one need. Texts and visibility are written only when they differ, and
 * onLayoutChanged is called at most once per refresh, when something appeared or vanished.
 */
#include "game/interaction/CreatureNeedsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/data/FishScriptable.h"
#include "game/interaction/InspectedCreature.h"
#include "game/interaction/SliderValueToText.h"
#include "game/localization/CountedTexts.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

namespace {
using Kind = CreatureNeed::Kind;

const engine::Color kMet{0.30f, 0.78f, 0.52f, 1};
const engine::Color kWaiting{0.91f, 0.64f, 0.23f, 1};
const engine::Color kDanger{0.88f, 0.30f, 0.25f, 1};

// Without the unit, Fahrenheit comes from integer division: 26 Celsius gives 26 * 9 / 5 = 46, and
// adding 32 makes 78.
std::string Degrees(int celsius, bool withUnit) {
    const bool f = SliderValueToText::UseFahrenheit();
    return withUnit ? SliderValueToText::TemperatureText(celsius, f)
                    : std::to_string(f ? celsius * 9 / 5 + 32 : celsius);
}

void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (t && t->text() != text) t->SetText(text);
}
}  // namespace

std::string CreatureNeedsPanel::Name(Kind kind) {
    switch (kind) {
        case Kind::Food: return LocalizedTexts::Get("NeedFood");
        case Kind::Temperature: return LocalizedTexts::Get("NeedTemperature");
        case Kind::Filter: return LocalizedTexts::Get("NeedFilter");
        case Kind::Plants: return LocalizedTexts::Get("NeedPlants");
        case Kind::Decorations: return LocalizedTexts::Get("NeedDecorations");
        case Kind::Company: return LocalizedTexts::Get("NeedCompany");
    }
    return {};
}

std::string CreatureNeedsPanel::Value(const CreatureNeed& need) {
    switch (need.kind) {
        case Kind::Food: return std::to_string(need.value) + "%";
        case Kind::Temperature: return Degrees(need.value, true);
        case Kind::Filter: return need.met ? "\u2713" : "\u2717";
        // Plants, decorations and company: a value of 3 in a range of 2 to 5 reads "3 (2–5)".
        default:
            return std::to_string(need.value) + " (" + std::to_string(need.min) + "\u2013" + std::to_string(need.max) +
                   ")";
    }
}

std::string CreatureNeedsPanel::Fix(const CreatureNeed& need, NutritionType diet) {
    if (need.met) return {};
    // The sign picks the advice and the size fills it: for plants, -2 takes the remove text with a
    // count of 2.
    const int change = need.Change();
    switch (need.kind) {
        case Kind::Food:
            return LocalizedTexts::Get(diet == NutritionType::Carnivore   ? "NeedFixFeedCarnivore"
                                       : diet == NutritionType::Herbivore ? "NeedFixFeedHerbivore"
                                                                          : "NeedFixFeedOmnivore");
        case Kind::Temperature:
            // Only the upper end carries the unit, so it is not written twice.
            return CountedTexts::Fill(LocalizedTexts::Get("NeedFixHeater"),
                                      {Degrees(need.min, false), Degrees(need.max, true)});
        case Kind::Filter: return LocalizedTexts::Get("NeedFixFilter");
        case Kind::Plants:
            return CountedTexts::Get(change > 0 ? "NeedFixAddPlants" : "NeedFixRemovePlants",
                                     change > 0 ? change : -change);
        case Kind::Decorations:
            return CountedTexts::Get(change > 0 ? "NeedFixAddDecorations" : "NeedFixRemoveDecorations",
                                     change > 0 ? change : -change);
        case Kind::Company:
            return CountedTexts::Get(change > 0 ? "NeedFixAddCompany" : "NeedFixRemoveCompany",
                                     change > 0 ? change : -change);
    }
    return {};
}

std::string CreatureNeedsPanel::DiesIn(float seconds) {
    return CountedTexts::Fill(LocalizedTexts::Get("NeedDiesIn"), {CountedTexts::Duration(seconds)});
}

void CreatureNeedsPanel::Update() {
    // Unscaled, so the panel keeps up while game time is stopped.
    sinceRefresh_ += engine::Time::unscaledDeltaTime();
    if (sinceRefresh_ < RefreshSeconds) return;
    Refresh();
}

void CreatureNeedsPanel::Refresh() {
    // Reset here rather than in Update, so a direct call also starts a new interval.
    sinceRefresh_ = 0.0f;
    const InspectedCreature creature = InspectedCreature::Of(inspectorGuiManager.get());
    std::vector<CreatureNeed> needs;
    std::optional<float> left;
    bool dead = false;
    NutritionType diet = NutritionType::Omnivore;
    // With no usable fish or plant, needs stays empty and every row is hidden.
    if (SchoolChild* fish = creature.fish; fish && fish->fishSetup) {
        needs = CreatureNeeds::ForFish(*fish->fishSetup, fish->FishID(), fish->FishHungerLvl, fish->MaxFishHungerLvl(),
                                       FishTankFacts::Of(creature.tank));
        left = fish->SecondsToDeath();
        dead = fish->CatchFish().IsFishDead;
        diet = fish->fishSetup->nutritionType;
    } else if (PlantManager* plant = creature.plant; plant && plant->PlantScriptable() && creature.tank) {
        // A plant's needs are read only with a tank, whose temperature they are judged by.
        needs = CreatureNeeds::ForPlant(*plant->PlantScriptable(), creature.tank->GetCurrentAquariumTemperature());
        left = plant->SecondsToDeath();
        dead = plant->IsPlantDead;
    }
    bool allMet = true;
    bool changed = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        // With 3 needs and 6 rows, rows 0 to 2 are filled and 3 to 5 hidden.
        const bool shown = i < needs.size();
        SetShown(row.root, shown);
        if (!shown) continue;
        const CreatureNeed& need = needs[i];
        allMet = allMet && need.met;
        // Met is tested first, so even a fatal need gets the met colour while it is satisfied.
        if (engine::Image* mark = row.mark.get()) mark->SetColor(need.met ? kMet : need.fatal ? kDanger : kWaiting);
        SetText(row.name, Name(need.kind));
        SetText(row.value, Value(need));
        std::string fix = dead ? std::string() : Fix(need, diet);
        // The countdown goes only to unmet needs that can kill, and only when a time to death is
        // known; a met need or a dead creature has an empty fix and gets none.
        if (!fix.empty() && need.fatal && left) fix += " \u2014 " + DiesIn(*left);
        SetText(row.fix, fix);
        if (row.fix) {
            row.fix->SetColor(need.fatal ? kDanger : kWaiting);
            const bool show = !fix.empty();
            // shownFixes_ has a fixed size, so rows beyond it are not looked up. A row whose
            // advice appears or goes marks the layout as changed.
            if (i < std::size(shownFixes_) && shownFixes_[i] != show) {
                shownFixes_[i] = show;
                changed = true;
            }
            if (row.fix->gameObject()->activeSelf() != show) row.fix->gameObject()->SetActive(show);
        }
    }
    if (summary) {
        // Dead comes first. allMet starts out true, so the empty check keeps a panel without a
        // creature from saying that all is met.
        const std::string text = dead                       ? LocalizedTexts::Get("NeedsDead")
                                 : allMet && !needs.empty() ? LocalizedTexts::Get("NeedsAllMet")
                                                            : std::string();
        SetText(summary, text);
        if (summary->gameObject()->activeSelf() != !text.empty()) {
            summary->gameObject()->SetActive(!text.empty());
            changed = true;
        }
    }
    if (shownRows_ != needs.size()) {
        shownRows_ = needs.size();
        changed = true;
    }
    // Called last, when the rows and the summary have their final state.
    if (changed && onLayoutChanged) onLayoutChanged();
}

}  // namespace game
