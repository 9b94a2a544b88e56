/*
 * Builds the fixed lists of text keys at compile time and hands them out as read-only views. Two
 * hand-written arrays, one for the interface and one for keys asked for elsewhere, are joined into
 * the list GameTermKeys returns. The death reasons form a separate, shorter list whose entries
 * also appear in the joined one, so a new reason has to be added in both places.
 */
#include "game/data/TermKeys.h"

#include <array>

namespace game {

namespace {

// The count must follow the list: one entry too many fails to compile, but one too few compiles
// and leaves an empty key at the end. Keys are matched as exact strings, so their spelling has to
// agree with the text files letter for letter.
constexpr std::array<std::string_view, 71> kInterfaceTerms = {
    "AlreadyBoughtItem",
    "AquariumNameBig",
    "AquariumNameHuge",
    "AquariumNameMedium",
    "AquariumNameNano",
    "AquariumNameSmall",
    "BadWaterDieReason",
    "DeadFishInspect",
    "FishNameGermanGoldRamCichlid",
    "FishNameGoldFish",
    "FishNameGuppy",
    "FishNameLambchopRasbora",
    "FishNameNeonTetra",
    "FishNameSymphysodon",
    "FoodNameCarnivorous",
    "FoodNameHerbivore",
    "FrameLimiterText",
    "HeaterName",
    "HighSpecsKey",
    "HungerDieReason",
    "Language",
    "LowSpecsKey",
    "MainVolume",
    "OxygenDieReason",
    "PlantIsDeadDescription",
    "PlantMaxSizeDescription",
    "PlantNameEchinodorus",
    "PlantNameHygrophilaPolysperma",
    "PlantNameLudwigia",
    "PlantNameVallisneriaSpiralis",
    "PlantTemperatureDeath",
    "ShellNameFlat",
    "ShellNameOrange",
    "ShellNameRed",
    "ShellNameScallop",
    "ShellNameWhite",
    "StoneNameBigRedStone",
    "StoneNameMediumConicalStone",
    "StoneNameMediumRoundedDarkGrayStone",
    "StoneNameMediumRoundedLigthGrayStone",
    "StoneNameSmallRoundGrayStone",
    "SubcategoryCarnivoreFood",
    "SubcategoryFilters",
    "SubcategoryFishTanks",
    "SubcategoryFreshWater",
    "SubcategoryHeaters",
    "SubcategoryHerbivoreFood",
    "SubcategoryRocks",
    "SubcategoryShells",
    "SubcategoryWood",
    "TemperatureDieReason",
    "TextAreYouSure",
    "TextBuy",
    "TextCancel",
    "TextClaim",
    "TextClaimWithVideo",
    "TextLevelUp",
    "TextLoading",
    "TextMissingAquarium",
    "TextMissingFish",
    "TextNoSpace",
    "TextRewards",
    "TextSell",
    "TextSellAquariumPopUp",
    "TextUnlockedItems",
    "WaterFilterName",
    "WaterTraits",
    "WoodNameDryBranch",
    "WoodNameTreeRoot",
    "WoodNameTreeRootWithMoss",
    "WoodNameTrunkWithMoss",
};

// Asked for by name elsewhere: the default fish name, plant death reasons, lamp colour names, and the
// consent, privacy, maintenance, crash, rating and settings screens.
constexpr std::array<std::string_view, 38> kOtherTerms = {
    "Fish", "PlantWaterTypeDeath", "PlantIsDeadShort", "Blue", "Green", "Yellow", "Red", "Pink", "White",
    "ConsentTitle", "ConsentBody", "ConsentPrivacyPolicy", "ConsentAgeSwitch", "ConsentAccept",
    "MaintenanceTitle", "MaintenanceBody", "ConsentFormTitle", "ConsentFormBody", "ConsentFormPersonalised",
    "ConsentFormNotPersonalised", "CrashReportNotice", "RateTitle", "RateBody", "RateLater", "SettingsTitle",
    "TextSettings", "UnitsImperial", "MusicVolume", "EffectsVolume", "TextResetProgress", "TextResetTitle",
    "TextResetBody", "TextReset", "TextDontReset", "MediumSpecsKey", "TextPaused", "TextResume", "TextSaveAndQuit",
};

// The lambda runs once, during compilation. Its size comes from the two source arrays, so the
// joined list grows with them: n fills slots 0 to 70 from the first and 71 to 108 from the second.
constexpr auto kAll = [] {
    std::array<std::string_view, kInterfaceTerms.size() + kOtherTerms.size()> all{};
    size_t n = 0;
    for (auto k : kInterfaceTerms) all[n++] = k;
    for (auto k : kOtherTerms) all[n++] = k;
    return all;
}();

// These strings are kept with dead fish, so renaming one also affects records that already hold
// the old key.
constexpr std::array<std::string_view, 7> kDeathReasons = {
    "HungerDieReason",     "TemperatureDieReason", "OxygenDieReason", "BadWaterDieReason",
    "PlantWaterTypeDeath", "PlantTemperatureDeath", "PlantIsDeadShort",
};

}  // namespace

// The view covers a constant with static lifetime, so callers may keep it without copying.
std::span<const std::string_view> GameTermKeys() { return kAll; }
std::span<const std::string_view> DeathReasonKeys() { return kDeathReasons; }

}  // namespace game
