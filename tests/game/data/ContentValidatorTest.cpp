// The content check: clean on the shipped content, and each check fires on a small breakage.
#include <gtest/gtest.h>

#include <array>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "game/data/ContentValidator.h"
#include "game/data/GameData.h"
#include "tests/game/data/TempContent.h"

namespace game {
namespace {

using nlohmann::json;
using testing::TempContent;

// Checks the content validator against the shipped content, which must pass, and against temporary
// copies that are damaged by one small edit, which must fail with a particular message. A table
// pairs each edit with a fragment of the expected problem line, and one parameterised test applies
// the edit, validates the copy and searches the joined report. Where the path of the simulator
// program is defined at build time, a last group runs its validate-content command as a separate
// process and checks exit codes and printed lines.
std::string Joined(const ContentReport& r) {
    std::string all;
    for (const std::string& p : r.problems) all += p + "\n";
    return all;
}

TEST(ContentValidator, ShippedContentIsClean) {
    ContentReport report = ContentValidator::Validate(GameData::DefaultContentDir());
    EXPECT_TRUE(report.ok()) << Joined(report);
    // Finding the text at position 0 means that the summary starts with it. The next line also
    // requires that the lock already covers the whole identifier list.
    EXPECT_EQ(report.summary.rfind("Content OK: ", 0), 0u) << report.summary;
    EXPECT_NE(report.summary.find("0 not yet in save_ids.lock"), std::string::npos) << report.summary;
}

TEST(ContentValidator, LockMatchesTheShippedCatalogue) {
    // The committed lock is exactly what the tool would write for the catalogue today.
    TempContent content;
    std::unique_ptr<GameData> data = GameData::Load(content.dir(), false);
    // The whole text is compared, so an identifier added without writing a new lock fails here,
    // even though the validator itself accepts such an addition.
    EXPECT_EQ(ContentValidator::MakeLockText(*data), content.Read("save_ids.lock"));
}

TEST(ContentValidator, AppendingSaveIdentifiersIsAllowed) {
    TempContent content;
    content.EditJson("save_ids.json", [](json& d) {
        // The index is the list's size before the push, so it matches the new entry's position.
        // Marking the entry as retired means no catalogue item is needed for it.
        d["entries"].push_back({{"index", d["entries"].size()}, {"retired", true}});
    });
    ContentReport report = ContentValidator::Validate(content.dir());
    EXPECT_TRUE(report.ok()) << Joined(report);
    EXPECT_NE(report.summary.find("(1 not yet in save_ids.lock)"), std::string::npos) << report.summary;
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores. The edit receives a fresh copy of the content and may
// change files in it freely.
struct Breakage {
    const char* name;
    std::function<void(const TempContent&)> apply;
    const char* expected;  // a fragment of one problem line
};

// Returns a reference into doc, so changes made through it land in the document. An unknown name
// throws, which fails the test at once instead of leaving the content undamaged.
json& FishNamed(json& doc, const std::string& name) {
    for (json& f : doc["fish"])
        if (f["name"] == name) return f;
    throw std::runtime_error("no fish " + name);
}

// Finds the species by name, so the edit follows it if the list is reordered. The expected
// messages in the table do contain positions, however, and would need changing then.
void EditFish(const TempContent& c, const char* name, const std::function<void(json&)>& edit) {
    c.EditJson("species/fish.json", [&](json& d) { edit(FishNamed(d, name)); });
}

// Takes the item out of all three lists at each level, because a single remaining mention would
// still count as an unlock. Erasing returns the next element, so neighbouring matches are not
// skipped.
void RemoveFromLevelLists(json& d, const std::string& id) {
    for (json& entry : d["itemsByLevel"])
        for (const char* list : {"aquariums", "fish", "items"}) {
            json& ids = entry[list];
            for (auto it = ids.begin(); it != ids.end();) it = *it == id ? ids.erase(it) : it + 1;
        }
}

// The edits are kept narrow so that the rule being tested is the one that speaks. Other problem
// lines may appear beside it, since the test looks for a fragment and does not count lines. When a
// rule's wording changes, the fragment here has to change with it.
const Breakage kBreakages[] = {
    {"DuplicatedSpeciesNumber", [](auto& c) { EditFish(c, "Guppy", [](json& f) { f["idNumber"] = 0; }); },
     "fish[1] (Guppy): idNumber 0 is already used by another species"},
    {"SpeciesNumberNotItsIndex",
     [](auto& c) {
         // Swapping the two numbers keeps them unique, so the rule about duplicates stays quiet
         // and just the position rule applies.
         c.EditJson("species/fish.json", [](json& d) { std::swap(d["fish"][0]["idNumber"], d["fish"][1]["idNumber"]); });
     },
     "fish[0] (GoldFish): idNumber 1 must equal its position 0"},
    {"LevelTableGap", [](auto& c) { EditFish(c, "NeonTetra", [](json& f) { f["levelUpData"][2]["level"] = 4; }); },
     "fish[2] (NeonTetra): level row 2 has level 4"},
    {"LevelTableNotFromOne",
     [](auto& c) {
         // Shifts the rows together, from 1, 2, 3 to 2, 3, 4 and so on. The sequence has no gap,
         // and the fault lies in its first number alone.
         c.EditJson("species/plants.json", [](json& d) {
             for (json& row : d["plants"][0]["levelUpData"]) row["level"] = row["level"].get<int>() + 1;
         });
     },
     "plants[0] (Echinodorus): level row 0 has level 2"},
    {"ZeroStepAboveLevelOne", [](auto& c) { EditFish(c, "Guppy", [](json& f) { f["levelUpData"][1]["requiredSatisfaction"] = 0; }); },
     "level row 1: requiredSatisfaction 0 must be positive"},
    {"FishWithoutFoodCapacity", [](auto& c) { EditFish(c, "Guppy", [](json& f) { f["levelUpData"][0]["maxHunger"] = 0; }); },
     "fish[1] (Guppy): level row 0: maxHunger 0 must be positive"},
    {"TemperatureRangeReversed", [](auto& c) { EditFish(c, "Symphysodon", [](json& f) { f["minTemperature"] = 35; }); },
     "fish[5] (Symphysodon): minTemperature 35 is above maxTemperature 31"},
    {"PlantsRangeReversed", [](auto& c) { EditFish(c, "Guppy", [](json& f) { f["maxPlants"] = 1; }); },
     "minPlants 2 is above maxPlants 1"},
    {"SpeedRangeReversed", [](auto& c) { EditFish(c, "Guppy", [](json& f) { f["maxSpeed"] = 0.01; }); },
     "minSpeed 0.05 is above maxSpeed 0.01"},
    {"PlantTemperatureReversed",
     [](auto& c) { c.EditJson("species/plants.json", [](json& d) { d["plants"][1]["maxTemperature"] = 10; }); },
     "plants[1] (HygrophilaPolysperma): minTemperature 20 is above maxTemperature 10"},
    {"ShoalNoTankCanHold", [](auto& c) { EditFish(c, "NeonTetra", [](json& f) { f["minFishAmount"] = 50; f["maxFishAmount"] = 60; }); },
     "minFishAmount 50 is above every tank's maxFishCount"},
    {"ItemWithoutSaveIdentifier",
     [](auto& c) {
         c.EditJson("save_ids.json", [](json& d) {
             // The entry keeps its index and the list its length, so the positions still agree;
             // what is lost is the item's link to an identifier.
             d["entries"][29] = {{"index", 29}, {"retired", true}};  // shell_white
         });
     },
     "item shell_white has no save identifier"},
    {"SaveIdentifiersReordered",
     [](auto& c) {
         // Swaps the item names but not the index fields, so the file is consistent in itself. The
         // change shows up only in comparison with the lock.
         c.EditJson("save_ids.json", [](json& d) { std::swap(d["entries"][5]["item"], d["entries"][6]["item"]); });
     },
     "save identifier 5 was fish_goldfish and is now fish_guppy"},
    {"SaveIdentifierRemoved",
     [](auto& c) { c.EditJson("save_ids.json", [](json& d) { d["entries"].erase(d["entries"].size() - 1); }); },
     "was removed; entries may only be appended"},
    {"RetiredSlotReused",
     [](auto& c) {
         c.EditJson("save_ids.json", [](json& d) {
             // The item moves to slot 100, and its old slot 29 is retired so that it is not listed
             // twice.
             d["entries"][100] = {{"index", 100}, {"item", "shell_white"}};
             d["entries"][29] = {{"index", 29}, {"retired", true}};
         });
     },
     "save identifier 100 was retired and now names shell_white"},
    {"IndexFieldDisagreesWithPosition",
     [](auto& c) { c.EditJson("save_ids.json", [](json& d) { d["entries"][3]["index"] = 4; }); },
     "entries[3] (tank_big): index 4 does not match its position 3"},
    {"LockFileMissing", [](auto& c) { std::filesystem::remove(c.Path("save_ids.lock")); }, "lock file is missing"},
    {"FilterOffItsIdentifier",
     [](auto& c) {
         c.EditJson("save_ids.json", [](json& d) {
             // Puts the filter at 33, a number outside the three that filters may use.
             std::swap(d["entries"][32]["item"], d["entries"][33]["item"]);
         });
         // Keep the lock in step so only the filter rule speaks.
         std::string lock = c.Read("save_ids.lock");
         // Replaces the first occurrence of a with b. If the text is not found, the position is
         // npos and replace throws, so a changed lock layout fails the test visibly.
         auto swapLine = [&](const std::string& a, const std::string& b) {
             lock.replace(lock.find(a), a.size(), b);
         };
         // Both lines are replaced as one piece. Done one after the other, the first replacement
         // would leave two lines with the same number for a moment.
         swapLine("32 filter_sponge\n33 stone_medium_dark_gray\n", "32 stone_medium_dark_gray\n33 filter_sponge\n");
         c.Write("save_ids.lock", lock);
     },
     "filter filter_sponge has save identifier 33; filters must use 32, 121 or 122"},
    {"ItemUnlockedAtNoLevel",
     [](auto& c) { c.EditJson("player_levels.json", [](json& d) { RemoveFromLevelLists(d, "reef_sea_fan"); }); },
     "item reef_sea_fan is unlocked at no level"},
    {"UnlockBeyondTheLevelTable",
     [](auto& c) { c.EditJson("player_levels.json", [](json& d) { d["itemsByLevel"][3]["level"] = 99; }); },
     "itemsByLevel[3] (level 99): level is outside the level table"},
    {"PlayerLevelGap", [](auto& c) { c.EditJson("player_levels.json", [](json& d) { d["levels"].erase(4); }); },
     "levels[4]: playerLevel 6; levels must run 1, 2, 3"},
    {"PlayerThresholdNotPositive",
     [](auto& c) { c.EditJson("player_levels.json", [](json& d) { d["levels"][2]["expThreshold"] = 0; }); },
     "levels[2]: expThreshold 0 must be positive"},
    {"UnknownActionKey",
     [](auto& c) { c.EditJson("player_levels.json", [](json& d) { d["expPerActions"][0]["actionKey"] = "fish_level_up"; }); },
     "no entry for action fish_level_up_1_2"},
    {"TooFewPlayerLevels", [](auto& c) { c.EditJson("player_levels.json", [](json& d) { d["levels"].erase(24); }); },
     "levels: 24 levels; at least 25 are needed"},
    {"StarterTankOverTheBudget",
     [](auto& c) {
         c.EditJson("items/aquariums.json", [](json& d) {
             for (json& i : d["items"])
                 if (i["id"] == "tank_nano") i["itemCost"] = 150;
         });
     },
     "which a new player's 200 money does not cover with some to spare"},
    {"StarterBudgetSpentToTheLastCoin",
     [](auto& c) {
         // 90 + 25 + 30 + 10 + 2 x 12 + 5 is 184: sixteen more on the tank leaves nothing over.
         c.EditJson("items/aquariums.json", [](json& d) {
             // With the case above this fixes the boundary: a set that costs exactly 200 is
             // refused too, so the cost must stay below the starting money.
             for (json& i : d["items"])
                 if (i["id"] == "tank_nano") i["itemCost"] = 106;
         });
     },
     "costs 200, which a new player's 200 money does not cover"},
    {"NoHeaterAtLevelOne",
     [](auto& c) {
         c.EditJson("player_levels.json", [](json& d) {
             json& first = d["itemsByLevel"][0]["items"];
             for (size_t i = 0; i < first.size(); ++i)
                 if (first[i] == "heater") first.erase(i);
             // The heater moves to level 2 instead of vanishing, so the rule about items unlocked
             // at no level has nothing to report.
             d["itemsByLevel"][1]["items"].push_back("heater");
         });
     },
     "level 1 unlocks no item for a heater of a first tank"},
    {"TextMissingInOneLanguage",
     [](auto& c) { c.EditJson("texts/pl.json", [](json& d) { d["terms"].erase("TextBuy"); }); },
     "texts/pl.json: missing text for TextBuy"},
    {"ItemNameWithoutText",
     [](auto& c) { c.EditJson("texts/en.json", [](json& d) { d["terms"].erase("ReefNameSeaFan"); }); },
     "texts/en.json: missing text for ReefNameSeaFan"},
    {"KeyOnlyInOneLanguage",
     [](auto& c) { c.EditJson("texts/en.json", [](json& d) { d["terms"]["TextExtra"] = "Extra"; }); },
     "texts/pl.json: missing text for TextExtra (other languages have it)"},
    {"EmptyText", [](auto& c) { c.EditJson("texts/pl.json", [](json& d) { d["terms"]["TextSell"] = "  "; }); },
     "texts/pl.json: text for TextSell is empty"},
    {"SellPopupWithoutPlaceholder",
     [](auto& c) { c.EditJson("texts/en.json", [](json& d) { d["terms"]["TextSellAquariumPopUp"] = "Sell it?"; }); },
     "TextSellAquariumPopUp needs the placeholder {0}"},
    {"ThermometerRenamed",
     [](auto& c) {
         c.EditJson("items/devices.json", [](json& d) {
             // Matches by id and changes the base name, so the item stays in the catalogue under
             // its usual id and other references to it still hold.
             for (json& i : d["items"])
                 if (i["id"] == "thermometer") i["baseItemName"] = "heater";
         });
     },
     "item thermometer: the thermometer must be named \"Thermometer\" and only it"},
    {"FreshFishMarkedSalt",
     [](auto& c) { c.EditJson("items/fish.json", [](json& d) { d["items"][0]["waterType"] = "S"; }); },
     "item fish_goldfish: a fresh-water item needs waterType \"F\""},
    {"TankIdNotItsIndex", [](auto& c) { c.EditJson("tanks.json", [](json& d) { d["tanks"][2]["aquariumId"] = 7; }); },
     "tanks[2] (Medium): aquariumId 7 must equal its position 2"},
    {"MisspeltField", [](auto& c) { EditFish(c, "Guppy", [](json& f) { f["secondToDie"] = 5; }); },
     "fish[1] (Guppy): unknown field secondToDie"},
    {"BrokenJson", [](auto& c) { c.Write("species/plants.json", "{\"plants\": [ }"); }, "species/plants.json: not valid JSON"},
    {"UnknownItemReference",
     [](auto& c) { EditFish(c, "Guppy", [](json& f) { f["item"] = "fish_gupy"; }); },
     "fish[1] (Guppy): item \"fish_gupy\" is not a catalogue item"},
};

// Carries one table row into the test below; it needs no setup of its own.
class ContentBreakage : public ::testing::TestWithParam<Breakage> {};

TEST_P(ContentBreakage, IsReported) {
    // Each case works on its own copy, so the damage from one row cannot reach another.
    TempContent content;
    GetParam().apply(content);
    ContentReport report = ContentValidator::Validate(content.dir());
    // Stops here if nothing was reported, since searching an empty report would add no
    // information. Damage that prevents parsing, as in BrokenJson, must also arrive as a report
    // and not as an exception.
    ASSERT_FALSE(report.ok());
    EXPECT_NE(Joined(report).find(GetParam().expected), std::string::npos)
        << "expected a line containing: " << GetParam().expected << "\ngot:\n"
        << Joined(report);
}

// Uses the row's name in place of a number, so a failure reads
// Checks/ContentBreakage.IsReported/LevelTableGap and a single row can be run by filter.
INSTANTIATE_TEST_SUITE_P(Checks, ContentBreakage, ::testing::ValuesIn(kBreakages),
                         [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

#ifdef AQ_SIM_PATH
// The result of one run of the program. An exit code of -1 means that it could not be started or
// did not end by itself, for example after a signal.
struct SimRun {
    int exitCode;
    std::string out;
};

// Runs the simulator through the shell and waits for it to end. Just its standard output is
// collected; error output is discarded, so the checks on lines and counts see nothing else.
SimRun RunSim(const std::string& args) {
    std::string command = std::string(AQ_SIM_PATH) + " " + args + " 2>/dev/null";
    SimRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // The output is read in blocks until the pipe is empty, before it is closed. Closing earlier
    // could cut the program off while it was still writing.
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
    int status = pclose(pipe);
    // pclose returns a wait status, not the exit code. The code has to be extracted, and it exists
    // only if the process exited normally.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ValidateContentCommand, CleanContentPrintsOneSummaryLine) {
    SimRun run = RunSim("validate-content --content " + GameData::DefaultContentDir().string());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // One line break in the whole output proves that there is a single line and that it is
    // terminated.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_EQ(run.out.rfind("Content OK: ", 0), 0u) << run.out;
}

TEST(ValidateContentCommand, DefaultsToTheContentOfTheEnvironment) {
    // aq_test points AQ_CONTENT_DIR at the shipped content.
    SimRun run = RunSim("validate-content");
    // The child process inherits the environment, so it finds the directory without the --content
    // option. The next check looks for that path in the output, to show which content was
    // examined.
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find(GameData::DefaultContentDir().string()), std::string::npos) << run.out;
}

TEST(ValidateContentCommand, ProblemsGiveOneLineEachAndFail) {
    TempContent content;
    // Both keys go from the same file, so the run must report two separate lines.
    content.EditJson("texts/pl.json", [](json& d) { d["terms"].erase("TextBuy"); d["terms"].erase("TextSell"); });
    SimRun run = RunSim("validate-content --content " + content.dir().string());
    EXPECT_EQ(run.exitCode, 1);
    // The line break is part of the searched text, so the message has to end right after the key.
    EXPECT_NE(run.out.find("missing text for TextBuy\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("missing text for TextSell\n"), std::string::npos) << run.out;
    // The total shows that each missing key is counted once, although the other language still has
    // it.
    EXPECT_NE(run.out.find("2 problems in "), std::string::npos) << run.out;
}

// Covers an option without its value, a surplus argument and an unknown command. Exit code 2 keeps
// wrong usage apart from 1, which stands for problems in the content.
TEST(ValidateContentCommand, BadArgumentsAreRefused) {
    EXPECT_EQ(RunSim("validate-content --content").exitCode, 2);
    EXPECT_EQ(RunSim("validate-content extra").exitCode, 2);
    EXPECT_EQ(RunSim("no-such-command").exitCode, 2);
}
#endif

}  // namespace
}  // namespace game
