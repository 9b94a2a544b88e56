/*
 * Checks one tank record in two passes and adds what it finds to the caller's loss counts and
 * problem lines. KindCheck goes first and compares the raw JSON with the C++ type of the fields,
 * changing nothing. RecordCheck then works on the record already read: it tests ranges, list
 * lengths and, when limits are given, species and save identifiers, and writes some values back
 * mended. Other bad values are counted and left as they stand. Within the fish checks the order
 * matters, since later steps rely on counts that earlier ones have corrected.
 */
#include "game/persistence/SaveValueChecks.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/JsonDates.h"

namespace game {

namespace {

using engine::JsonValue;
using engine::Str;

// Tells vectors from single values at compile time, so that KindCheck can test a list entry by
// entry and any other field as a whole.
template <class T>
struct IsList : std::false_type {};
template <class E, class A>
struct IsList<std::vector<E, A>> : std::true_type {};

// Each name must be present and hold a number; further members of the object are not looked at.
bool FloatMembers(const JsonValue& v, std::initializer_list<const char*> names) {
    if (!v.IsObject()) return false;
    for (const char* n : names) {
        const JsonValue* m = v.Find(n);
        float f = 0;
        if (!m || !m->GetFloat(f)) return false;
    }
    return true;
}

// Whether a JSON value can be read into a field of type T without losing it, and how the kind
// is named in a problem line.
template <class T>
std::pair<bool, const char*> Fits(const JsonValue& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return {v.IsBool(), "true or false"};
    } else if constexpr (std::is_same_v<T, int32_t>) {
        int64_t n = 0;
        // The range test comes after the 64-bit read, so 3000000000 is refused here instead of
        // being cut to 32 bits.
        return {v.GetInt64(n) && std::in_range<int32_t>(n), "a whole number of 32 bits"};
    } else if constexpr (std::is_same_v<T, float>) {
        float f = 0;
        return {v.GetFloat(f), "a finite number"};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {v.IsString(), "a text"};
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        return {FloatMembers(v, {"x", "y", "z"}), "a vector of x, y, z"};
    } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
        return {FloatMembers(v, {"x", "y", "z", "w"}), "a rotation of x, y, z, w"};
    } else if constexpr (std::is_same_v<T, SavedWallBackground>) {
        const JsonValue* wall = v.IsObject() ? v.Find("wall") : nullptr;
        const JsonValue* item = v.IsObject() ? v.Find("itemID") : nullptr;
        return {wall && item && Fits<int32_t>(*wall).first && Fits<int32_t>(*item).first && FloatMembers(v, {"value"}),
                "a wall background of wall, itemID and value"};
    } else {
        // The condition depends on T, so it fails only when this branch is instantiated: a record
        // field of a new type stops the build until it gets a branch of its own.
        static_assert(sizeof(T) == 0, "a field kind the save document does not use");
    }
}

// Walks a record's fields next to their JSON and reports every value of the wrong kind.
struct KindCheck {
    size_t tank;
    const JsonValue& object;
    SaveLosses& losses;
    std::vector<std::string>& problems;

    // The field is taken only for its type F, which picks the test; its value is not used, because
    // a wrong kind can no longer be seen once the JSON has been read into the record.
    template <class F>
    void operator()(std::string_view name, F&) {
        const JsonValue* v = object.Find(name);
        if (!v) return;  // a missing key reads as empty, as older records have it
        if constexpr (IsList<F>::value) {
            using E = typename F::value_type;
            if (!v->IsArray()) {
                ++losses.values;
                problems.push_back(Str("Tank ", tank, ": ", name, " is a JSON ", JsonValue::KindName(v->kind()),
                                       ", not a list; read as empty"));
                return;
            }
            // Bad entries of a list share one problem line but are counted singly. For a list of
            // whole numbers holding 1, "a", null, bad ends at 2 and first at 1, and losses.values
            // grows by 2.
            size_t bad = 0, first = 0;
            const char* expected = "";
            for (size_t i = 0; i < v->Size(); ++i) {
                const auto [ok, kind] = Fits<E>(v->Elements()[i]);
                expected = kind;
                if (ok) continue;
                if (bad++ == 0) first = i;
            }
            if (bad == 0) return;
            // The cap keeps the cast to int in range however long the list is.
            losses.values += static_cast<int>(std::min<size_t>(bad, 1'000'000));
            problems.push_back(Str("Tank ", tank, ": ", name, " has ", bad, " entr", bad == 1 ? "y" : "ies",
                                   " that are not ", expected, " (the first at ", first, "); read as defaults"));
        } else {
            const auto [ok, expected] = Fits<F>(*v);
            if (ok) return;
            ++losses.values;
            problems.push_back(Str("Tank ", tank, ": ", name, " is a JSON ", JsonValue::KindName(v->kind()), ", not ",
                                   expected, "; read as its default"));
        }
    }
};

// A satisfaction text the game can use for a creature of `maxLevel` levels: blank, or an object
// with a level in 1..maxLevel (any level when maxLevel is 0) and finite, non-negative amounts.
bool UsableSatisfaction(const std::string& text, int32_t maxLevel, std::string& why) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return true;
    JsonValue v;
    if (!JsonValue::Parse(text, v) || !v.IsObject()) {
        why = "is not a growth record";
        return false;
    }
    // A record without this key passes; only a level that is present is judged. With maxLevel 5
    // the levels 1 to 5 pass and 0 or 6 are refused; with maxLevel 0 the upper bound is INT32_MAX.
    if (const JsonValue* level = v.Find("CurrentLevel")) {
        int64_t n = 0;
        if (!level->GetInt64(n) || n < 1 || (maxLevel > 0 && n > maxLevel) || n > INT32_MAX) {
            why = maxLevel > 0 ? Str("has a level outside 1..", maxLevel) : std::string("has no usable level");
            return false;
        }
    }
    for (const char* amount : {"TotalSatisfaction", "NextSatisfactionIncreaseTime"}) {
        const JsonValue* m = v.Find(amount);
        float f = 0;
        if (m && (!m->GetFloat(f) || f < 0.0f)) {
            why = Str("has a ", amount, " that is not a number of 0 or more");
            return false;
        }
    }
    return true;
}

// Blank means no characters at all here; a text of spaces has to parse as a date.
bool IsDateOrBlank(const std::string& text) { return text.empty() || engine::ParseDate(text).has_value(); }

// Holds references to the caller's record, counts and lines, so it must not outlive the CheckTank
// call that builds it.
struct RecordCheck {
    size_t tank;
    AquariumData& d;
    const SaveContentLimits* limits;
    SaveLosses& losses;
    std::vector<std::string>& problems;

    void Line(std::string text) { problems.push_back(Str("Tank ", tank, ": ", text)); }

    // An unknown tank type is counted as a lost tank, yet the record stays and its other values
    // are still checked. Water type and temperature are mended in place; a negative ground amount
    // or a bad date is only reported.
    void Tank() {
        if (limits && !limits->IsTankType(d.aquariumTypeNumber)) {
            ++losses.tanks;
            Line(Str("aquariumTypeNumber ", d.aquariumTypeNumber, " is not a tank type of the game"));
        }
        if (d.aquariumWaterType != "F" && d.aquariumWaterType != "S") {
            ++losses.values;
            Line("aquariumWaterType '" + d.aquariumWaterType + "' is neither F nor S; read as F");
            d.aquariumWaterType = "F";
        }
        if (!(d.aquariumTemperature >= SaveValueChecks::MinTemperature &&
              d.aquariumTemperature <= SaveValueChecks::MaxTemperature)) {
            ++losses.values;
            Line(Str("aquariumTemperature ", d.aquariumTemperature, " is outside ", SaveValueChecks::MinTemperature, "..",
                     SaveValueChecks::MaxTemperature, "; read as the nearest"));
            d.aquariumTemperature = std::clamp(d.aquariumTemperature, SaveValueChecks::MinTemperature,
                                               SaveValueChecks::MaxTemperature);
        }
        if (d.numberOfGroundMaterial < 0) {
            ++losses.values;
            Line(Str("numberOfGroundMaterial ", d.numberOfGroundMaterial, " is negative"));
        }
        if (!d.saveTime.empty() && !engine::ParseDate(d.saveTime)) {
            ++losses.values;
            Line("saveTime '" + d.saveTime + "' is not a date");
        }
    }

    void Fish() {
        // Summed in 64 bits, since two species with counts of 2000000000 would already overflow
        // 32.
        int64_t total = 0;
        for (size_t s = 0; s < d.fishInAquariumList.size(); ++s) {
            int32_t& count = d.fishInAquariumList[s];
            if (count < 0) {
                ++losses.values;
                Line(Str("fishInAquariumList[", s, "] is the negative count ", count, "; read as 0"));
                count = 0;
            }
            // A level count of 0 marks a gap in the species numbers, so it is as unknown as an
            // index past the end. The count itself is kept and still enters the total, because the
            // per-fish lists hold entries for those fish too.
            const bool known = !limits || (static_cast<int64_t>(s) < limits->SpeciesCount() && limits->fishMaxLevel[s] > 0);
            if (!known && count > 0) {
                losses.fish += count;
                Line(Str(count, " fish of species ", s, ", which the game does not have"));
            }
            total += count;
        }
        const std::pair<const char*, size_t> lists[] = {
            {"fishHunger", d.fishHunger.size()},
            {"plannedFishDeathData", d.plannedFishDeathData.size()},
            {"deadFishReasonToLocalizeList", d.deadFishReasonToLocalizeList.size()},
            {"fishNewNameList", d.fishNewNameList.size()},
            {"fishSatisfactionData", d.fishSatisfactionData.size()},
            {"isFishDeadList", d.isFishDeadList.size()},
        };
        // The longest list decides how many fish have data. With 5 fish counted and a longest list
        // of 3, two fish are lost; a shorter list beside it is reported separately below.
        size_t held = 0;
        for (const auto& [name, size] : lists) held = std::max(held, size);
        if (static_cast<int64_t>(held) < total) {
            losses.fish += static_cast<int>(std::min<int64_t>(total - static_cast<int64_t>(held), INT32_MAX / 2));
            Line(Str("counts ", total, " fish but holds data for ", held));
        }
        for (const auto& [name, size] : lists) {
            // A list as long as the total is right, and one as long as held is covered by the
            // comparison of held with the total. For 5 fish and lists of 7, 5 and 4, only the 4
            // gets a line here, and the 7 is reported once after the loop.
            if (static_cast<int64_t>(size) == total || static_cast<int64_t>(size) == static_cast<int64_t>(held)) continue;
            ++losses.values;
            Line(Str(name, " has ", size, " entries for ", total, " fish"));
        }
        if (static_cast<int64_t>(held) > total) {
            ++losses.values;
            Line(Str("holds data for ", held, " fish but counts ", total));
        }

        for (size_t k = 0; k < d.fishHunger.size(); ++k) {
            float& h = d.fishHunger[k];
            if (h >= 0.0f && h <= SaveValueChecks::MaxHunger) continue;
            ++losses.values;
            Line(Str("fishHunger[", k, "] ", h, " is outside 0..100; read as the nearest"));
            h = std::clamp(h, 0.0f, SaveValueChecks::MaxHunger);
        }
        // A countdown below zero is the time since a fish's death came due: a dead fish keeps it.
        // Satisfaction texts belong to the species of their index: walk the counts alongside.
        size_t k = 0;
        // k runs through all fish while s and j follow the counts: counts of 2, 0, 1 give texts 0
        // and 1 to species 0 and text 2 to species 2. Both loops also stop at the end of the
        // texts, so a count larger than the list cannot read past it.
        for (size_t s = 0; s < d.fishInAquariumList.size() && k < d.fishSatisfactionData.size(); ++s) {
            const int32_t maxLevel = limits && s < limits->fishMaxLevel.size() ? limits->fishMaxLevel[s] : 0;
            for (int32_t j = 0; j < d.fishInAquariumList[s] && k < d.fishSatisfactionData.size(); ++j, ++k) {
                std::string why;
                if (UsableSatisfaction(d.fishSatisfactionData[k], maxLevel, why)) continue;
                ++losses.values;
                Line(Str("fishSatisfactionData[", k, "] ", why, "; the fish starts a new growth"));
                d.fishSatisfactionData[k].clear();
            }
        }
    }

    void Objects() {
        // The identifier list sets the number of placed objects; the other lists are parallel to
        // it and share its index.
        const size_t count = d.decorationIDList.size();
        const std::pair<const char*, size_t> lists[] = {
            {"plantsSatisfactionData", d.plantsSatisfactionData.size()},
            {"plantsPlannedDeathData", d.plantsPlannedDeathData.size()},
            {"decorationPositionList", d.decorationPositionList.size()},
            {"decorationParentPositionList", d.decorationParentPositionList.size()},
            {"decorationParentRotationList", d.decorationParentRotationList.size()},
            {"decorationRotationList", d.decorationRotationList.size()},
            {"decorationParentScaleList", d.decorationParentScaleList.size()},
            {"objectTempItemCostList", d.objectTempItemCostList.size()},
            {"heaterTemperatureList", d.heaterTemperatureList.size()},
            {"itemIsDirtyList", d.itemIsDirtyList.size()},
        };
        for (const auto& [name, size] : lists) {
            if (size == count) continue;
            ++losses.values;
            Line(Str(name, " has ", size, " entries for ", count, " placed objects"));
        }
        // Without a holder position an object cannot be placed at all.
        if (d.decorationParentPositionList.size() < count)
            losses.objects += static_cast<int>(count - d.decorationParentPositionList.size());

        for (size_t i = 0; i < count; ++i) {
            const int32_t id = d.decorationIDList[i];
            const SaveContentLimits::SaveIdInfo* info = limits ? limits->SaveId(id) : nullptr;
            if (limits && (!info || !info->placeable)) {
                ++losses.objects;
                Line(Str("placed object ", i, " has the save identifier ", id, ", which names no placeable item"));
                // An object that cannot be rebuilt is counted once here and its other values are
                // not checked. Its entries stay in the lists, so the indices of later objects do
                // not move.
                continue;
            }
            // The parallel lists may be shorter than the identifier list, hence a bounds test
            // before each access.
            if (i < d.plantsSatisfactionData.size()) {
                std::string why;
                // info is null here only when no limits were given. The level is then capped by
                // INT32_MAX alone, as it is for items that are not plants.
                if (!UsableSatisfaction(d.plantsSatisfactionData[i], info ? info->plantMaxLevel : 0, why)) {
                    ++losses.values;
                    Line(Str("plantsSatisfactionData[", i, "] ", why, "; the plant starts a new growth"));
                    d.plantsSatisfactionData[i].clear();
                }
            }
            if (i < d.plantsPlannedDeathData.size() && !IsDateOrBlank(d.plantsPlannedDeathData[i])) {
                ++losses.values;
                Line(Str("plantsPlannedDeathData[", i, "] is not a date"));
            }
            if (i < d.objectTempItemCostList.size() && d.objectTempItemCostList[i] < 0.0f) {
                ++losses.values;
                Line(Str("objectTempItemCostList[", i, "] ", d.objectTempItemCostList[i], " is negative; read as 0"));
                d.objectTempItemCostList[i] = 0.0f;
            }
            if (i < d.heaterTemperatureList.size()) {
                int32_t& t = d.heaterTemperatureList[i];
                if (t < SaveValueChecks::MinTemperature || t > SaveValueChecks::MaxTemperature) {
                    ++losses.values;
                    Line(Str("heaterTemperatureList[", i, "] ", t, " is outside ", SaveValueChecks::MinTemperature, "..",
                             SaveValueChecks::MaxTemperature, "; read as the nearest"));
                    // Both limits are whole numbers, so the cast back loses nothing: 75 becomes 60
                    // and -30 becomes -20.
                    t = static_cast<int32_t>(std::clamp(static_cast<float>(t), SaveValueChecks::MinTemperature,
                                                        SaveValueChecks::MaxTemperature));
                }
            }
        }
    }

    void WallBackgrounds() {
        for (size_t i = 0; i < d.wallBackgrounds.size(); ++i) {
            SavedWallBackground& b = d.wallBackgrounds[i];
            // The wall number is tested with or without limits, as it does not depend on the
            // content; the identifier below needs them.
            if (b.wall < 0 || b.wall >= SaveValueChecks::WallCount) {
                ++losses.objects;
                Line(Str("wallBackgrounds[", i, "] is on wall ", b.wall, ", outside 0..", SaveValueChecks::WallCount - 1));
                continue;
            }
            const SaveContentLimits::SaveIdInfo* info = limits ? limits->SaveId(b.itemID) : nullptr;
            if (limits && (!info || !info->background)) {
                ++losses.objects;
                Line(Str("wallBackgrounds[", i, "] has the save identifier ", b.itemID, ", which names no background"));
                continue;
            }
            // Written as a negation so that NaN, which fails every comparison, is also set to 0.
            if (!(b.value >= 0.0f)) {
                ++losses.values;
                Line(Str("wallBackgrounds[", i, "] value ", b.value, " is negative; read as 0"));
                b.value = 0.0f;
            }
        }
    }
};

}  // namespace

// json must be the object that record was read from, or the kinds are judged against the wrong
// values. Losses and problems are added to and not cleared, so one pair can gather the findings of
// a whole document; index only labels the lines.
void SaveValueChecks::CheckTank(size_t index, const engine::JsonValue& json, AquariumData& record,
                                const SaveContentLimits* limits, SaveLosses& losses,
                                std::vector<std::string>& problems) {
    KindCheck kinds{index, json, losses, problems};
    record.Visit(kinds);
    RecordCheck check{index, record, limits, losses, problems};
    check.Tank();
    check.Fish();
    check.Objects();
    check.WallBackgrounds();
}

}  // namespace game
