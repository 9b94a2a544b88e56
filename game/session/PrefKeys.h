#pragma once
// Every preference key the game uses, with the value an absent key stands for. The names and
// defaults are what players' stores already hold: never rename one.
namespace game {

struct PrefKeys {
    // The save document (all tanks); absent means a new game.
    static constexpr const char* DesignerSave = "TestDesignerSave";

    static constexpr const char* Money = "Money";
    static constexpr int MoneyDefault = 200;
    static constexpr const char* LifetimeMoney = "LifetimeMoney";
    static constexpr int LifetimeMoneyDefault = 200;
    static constexpr const char* Gems = "Gems";
    static constexpr int GemsDefault = 0;
    static constexpr const char* LifetimeGems = "LifetimeGems";
    static constexpr int LifetimeGemsDefault = 0;

    static constexpr const char* PlayerLevel = "PlayerLevel";
    static constexpr int PlayerLevelDefault = 1;
    static constexpr const char* PlayerExperience = "PlayerExperience";
    static constexpr int PlayerExperienceDefault = 0;

    static constexpr const char* CurrentFPSValue = "CurrentFPSValue";
    static constexpr int CurrentFPSValueDefault = 30;

    // Absent: chosen from the system language.
    static constexpr const char* Language = "Language";
    // Only its presence is tested.
    static constexpr const char* WasLanguageInitialized = "WasLanguageInitialized";

    static constexpr const char* WasConsentAccepted = "WasConsentAccepted";  // 1 = accepted
    static constexpr int WasConsentAcceptedDefault = 0;
    static constexpr const char* WasAppRated = "WasAppRated";  // 1 = rated
    static constexpr int WasAppRatedDefault = 0;
    static constexpr const char* AdsRemoved = "rv_ads_removed";  // 1 = ads removed
    static constexpr int AdsRemovedDefault = 0;

    // Small JSON records; absent: the mixer levels / key bindings stay as authored.
    static constexpr const char* OptionsFile = "OptionsFile";
    static constexpr const char* ControlsFile = "ControlsFile";

    // Developer options.
    static constexpr const char* TimeScaleSpeed = "TimeScaleSpeed";
    static constexpr int TimeScaleSpeedDefault = 1;
    static constexpr const char* InCodeSpeed = "InCodeSpeed";
    static constexpr int InCodeSpeedDefault = 1;
    static constexpr const char* DevModeEnabled = "DevModeEnabledNew";  // 1 = developer options on
    static constexpr int DevModeEnabledDefault = 0;
    static constexpr const char* FishParametersTracked = "FishParametersTracked";  // 1 = fish can die
    static constexpr int FishParametersTrackedDefault = 1;

    // The answer on the privacy form where one is required: 1 personalised ads, 0 not; absent: not asked.
    static constexpr const char* ConsentFormAnswer = "ConsentFormAnswer";
    // 1: temperatures in degrees Fahrenheit and capacities in gallons; absent or 0: Celsius and litres.
    static constexpr const char* UseImperialUnits = "UseImperialUnits";
    static constexpr int UseImperialUnitsDefault = 0;
    // The hand tools the player owns: their registry names joined by '|'; absent: none.
    static constexpr const char* OwnedTools = "OwnedTools";
};

}  // namespace game
