// The save through the programs when something around it is wrong: damaged content, a look that
// must not write, a second copy on the same data folder, no display.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/aquarium/GameApp.h"
#include "app/sim/SimCommands.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataDirLock.h"
#include "engine/storage/PrefStore.h"
#include "game/data/GameData.h"
#include "game/persistence/SaveContentLimits.h"
#include "game/persistence/SaveDocumentReader.h"
#include "game/screens/NoticeBanner.h"
#include "tests/e2e/E2eKit.h"

namespace {

namespace fs = std::filesystem;

// What the store file holds under a key, read through a connection of its own.
std::string StoredString(const std::string& dataDir, const std::string& key) {
    std::string error;
    // Opened read-only, so looking at the store cannot change what the test is about to compare.
    auto store = engine::PrefStore::OpenReadOnly(fs::path(dataDir) / engine::PrefStore::FileName, error);
    EXPECT_TRUE(store) << error;
    // The expectation above records a failure without leaving the function, so a store that did
    // not open still needs an answer: an empty string.
    return store ? store->GetString(key) : std::string();
}

// A copy of the shipped content with one damage done to it.
struct ContentDamage {
    const char* name;
    const char* file;  // inside the content folder
    // Replaces the file's text; null removes the file.
    std::string (*damage)(const std::string& text);
};

// The file name serves twice: it picks the file to damage and is later searched for in the
// banner's text.
const ContentDamage kContentDamages[] = {
    {"truncated species", "species/fish.json", [](const std::string& t) { return t.substr(0, t.size() / 3); }},
    {"empty species", "species/fish.json", [](const std::string&) { return std::string(); }},
    {"missing species", "species/fish.json", nullptr},
    {"species not a list", "species/fish.json", [](const std::string&) { return std::string(R"({"fish":{}})"); }},
    {"duplicated species number", "species/fish.json",
     [](const std::string& t) {
         std::string s = t;
         // The comma in the search text keeps 1 from matching 10 or 12. The text is 14 characters
         // long, as is its replacement. If it is not found, the content stays as it was and the
         // copy step reports that.
         const size_t at = s.find("\"idNumber\": 1,");
         if (at != std::string::npos) s.replace(at, 14, "\"idNumber\": 0,");
         return s;
     }},
    {"garbled save identifiers", "save_ids.json", [](const std::string&) { return std::string("{ not json"); }},
};

// One folder is used for every damage, so a returned path holds its content only until the next
// call.
std::string DamagedContentCopy(const ContentDamage& damage) {
    const fs::path copy = e2e::TempPath("damaged-content-copy");
    // Removes the previous copy first: its damage would otherwise remain, and copying onto
    // existing files is an error by default.
    fs::remove_all(copy);
    fs::copy(game::GameData::DefaultContentDir(), copy, fs::copy_options::recursive);
    const fs::path file = copy / damage.file;
    if (!damage.damage) {
        fs::remove(file);
    } else {
        const std::string before = e2e::FileBytes(file);
        const std::string after = damage.damage(before);
        // Guards the test itself: a damage that no longer fits the content would leave it whole
        // and prove nothing.
        EXPECT_NE(before, after) << damage.name << " changes nothing";
        // The stream is a temporary, so the file is written out and closed by the end of this
        // statement.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << after;
    }
    return copy.string();
}

TEST(SaveSafety, DamagedContentNeverCostsAStockedSave) {
    for (const ContentDamage& damage : kContentDamages) {
        SCOPED_TRACE(damage.name);
        // The runtime is one shared instance, so each round starts by clearing what the round
        // before left in it.
        engine::Runtime::Get().Reset();
        const std::string dir = e2e::FreshDataDir("damaged-content");
        ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir, "--consent-accepted"}), 0);
        const std::string original = StoredString(dir, "TestDesignerSave");
        ASSERT_FALSE(original.empty());
        // Made after the demo save, which is therefore built from whole content. Only the later
        // loads meet the damage.
        const std::string content = DamagedContentCopy(damage);

        {
            // The inner block ends the game before the store is compared, so a save made on
            // quitting is covered too.
            app::GameApp game;
            app::AppOptions options;
            options.dataDir = dir;
            options.contentDir = content;
            options.headless = true;
            options.fixedDt = e2e::Frame;
            ASSERT_TRUE(game.Start(options));
            // Past the 30 s periodic save, then quit (which saves too).
            for (int i = 0; i < 40 * 60; ++i) game.Frame(e2e::Frame);
            // On screen, in the banner above the room.
            const game::NoticeBanner* banner = engine::FindObjectOfType<game::NoticeBanner>();
            ASSERT_NE(banner, nullptr);
            EXPECT_NE(banner->Shown().find(damage.file), std::string::npos)
                << "the player is told which file is wrong: " << banner->Shown();
        }
        EXPECT_EQ(StoredString(dir, "TestDesignerSave"), original) << "the save is unchanged";

        // The tool refuses, and writes nothing either.
        engine::Runtime::Get().Reset();
        // Asks for writing on purpose: the save must stay the same because the tool refuses, not
        // because it was never told to write.
        EXPECT_NE(e2e::Sim(sim::AdvanceCommand, {"1h", "--write", "--data-dir", dir, "--content", content}), 0);
        EXPECT_NE(e2e::Sim(sim::ReportCommand, {"--data-dir", dir, "--content", content}), 0);
        EXPECT_EQ(StoredString(dir, "TestDesignerSave"), original);
    }
}

// What the game writes passes the checks it loads with: three days away (every fish starved, their
// countdowns long past) save to a document read without any loss.
TEST(SaveSafety, TheGamesOwnSavesPassTheLoadChecks) {
    const std::string dir = e2e::FreshDataDir("own-saves");
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir}), 0);
    // The spans add up on one folder: the three days start from the save that the one hour wrote.
    for (const char* span : {"1h", "3d"}) {
        SCOPED_TRACE(span);
        ASSERT_EQ(e2e::Sim(sim::AdvanceCommand, {span, "--write", "--data-dir", dir}), 0);
        const game::SaveContentLimits limits = game::SaveContentLimits::FromContent(game::GameData::Shared());
        const game::SaveDocumentReader::Result read =
            game::SaveDocumentReader::Read(StoredString(dir, "TestDesignerSave"), &limits);
        EXPECT_TRUE(read.readable);
        // A document can be readable and still have lost parts, so both are checked. The list of
        // problems may be empty, hence the test before its first entry is taken.
        EXPECT_FALSE(read.lostData) << (read.problems.empty() ? "" : read.problems.front());
    }
}

TEST(SaveSafety, ReportAndAdvanceWithoutWriteNeverWriteTheStore) {
    const std::string dir = e2e::FreshDataDir("read-only-look");
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir}), 0);
    // A lossy document: a look at it must not even keep a backup.
    {
        // The block closes this connection before the file's bytes are taken as the reference.
        auto store = engine::PrefStore::Open(fs::path(dir) / engine::PrefStore::FileName);
        std::string text = store->GetString("TestDesignerSave");
        const size_t at = text.find("\"fishHunger\":[");
        ASSERT_NE(at, std::string::npos);
        // The search text is 14 characters long, so this lands just behind the bracket: [0.5
        // becomes ["full",0.5. That is still valid JSON, but with a word where a number belongs.
        text.insert(at + 14, "\"full\",");
        ASSERT_TRUE(store->SetString("TestDesignerSave", text));
    }
    const fs::path file = fs::path(dir) / engine::PrefStore::FileName;
    const std::string before = e2e::FileBytes(file);
    engine::Runtime::Get().Reset();
    EXPECT_EQ(e2e::Sim(sim::ReportCommand, {"--data-dir", dir}), 0);
    engine::Runtime::Get().Reset();
    EXPECT_EQ(e2e::Sim(sim::AdvanceCommand, {"2h", "--data-dir", dir}), 0);
    EXPECT_EQ(e2e::FileBytes(file), before) << "the store file is byte for byte as it was";
    // The journal beside it holds nothing new either.
    std::error_code ec;
    // SQLite in this mode puts new writes in the journal first, so comparing the main file alone
    // could miss one. A journal that does not exist counts as zero bytes.
    EXPECT_EQ(fs::exists(fs::path(dir) / "prefs.sqlite-wal", ec) ? fs::file_size(fs::path(dir) / "prefs.sqlite-wal") : 0u, 0u);
}

// First a running game keeps out a second game and a writing tool, then a killed process shows
// that the lock needs no tidy exit to come free.
TEST(SaveSafety, OneProgramPerDataFolderAndTheLockDiesWithItsProcess) {
    const std::string dir = e2e::FreshDataDir("one-game");
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir}), 0);
    {
        e2e::Game first(dir);
        app::GameApp second;
        app::AppOptions options;
        options.dataDir = dir;
        options.headless = true;
        std::ostringstream err;
        // The error stream is pointed at a local buffer and must be set back before that buffer
        // goes away.
        std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
        EXPECT_FALSE(second.Start(options));
        std::cerr.rdbuf(old);
        EXPECT_NE(err.str().find("another copy of the game or tool is using the data folder"), std::string::npos)
            << err.str();
        // The existing save alone would make this command refuse, so --force leaves the lock as
        // the reason.
        EXPECT_NE(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir, "--force"}), 0) << "a writing tool waits its turn";
        EXPECT_EQ(e2e::Sim(sim::ReportCommand, {"--data-dir", dir}), 0) << "a look does not need the lock";
    }
    // A process that holds the lock and dies by kill -9 leaves the folder free.
    int ready[2];
    // The pipe tells the parent when the child has the lock. Without it the parent could probe too
    // early and take the lock itself.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit or a signal. Returning would have it run the rest of the
    // tests a second time.
    if (child == 0) {
        close(ready[0]);
        engine::DataDirLock lock;
        std::string error;
        if (!lock.TryLock(dir, error)) _exit(3);
        const char held = 1;
        if (write(ready[1], &held, 1) != 1) _exit(4);
        // A handled signal makes pause return, so it is called in a loop to keep the lock held
        // until the kill.
        for (;;) pause();
    }
    // With the parent's writing end closed, the read below ends with 0 if the child dies early,
    // instead of waiting forever.
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1) << "the child took the lock";
    close(ready[0]);
    engine::DataDirLock probe;
    std::string error;
    EXPECT_FALSE(probe.TryLock(dir, error)) << "held by the child";
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the process is really gone, since kill only sends the signal and the lock might
    // still be held right after it.
    waitpid(child, &status, 0);
    EXPECT_TRUE(probe.TryLock(dir, error)) << error;
}

// A store that cannot be written (its file's place taken by a folder) is said on screen.
TEST(SaveSafety, AStoreThatCannotBeWrittenIsSaidOnScreen) {
    const std::string dir = e2e::FreshDataDir("unwritable");
    // A folder under the store's own file name keeps the file from being opened or created,
    // whatever rights the user has.
    fs::create_directories(fs::path(dir) / engine::PrefStore::FileName);
    app::GameApp game;
    app::AppOptions options;
    options.dataDir = dir;
    options.headless = true;
    options.fixedDt = e2e::Frame;
    ASSERT_TRUE(game.Start(options)) << "the game still runs, in memory";
    for (int i = 0; i < 30; ++i) game.Frame(e2e::Frame);
    const game::NoticeBanner* banner = engine::FindObjectOfType<game::NoticeBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner->Shown().find("cannot be saved"), std::string::npos) << banner->Shown();
    EXPECT_NE(banner->Shown().find(dir), std::string::npos) << "names the folder: " << banner->Shown();
}

TEST(SaveSafety, WithoutADisplayTheGameSaysSoAndNamesHeadless) {
    // All three are cleared, because any one left set could still lead to a display or choose a
    // video driver.
    const char* vars[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // Holds copies, as the pointers from getenv do not outlast unsetenv. Variables that were not
    // set are not listed and so stay unset.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* v : vars)
        if (const char* value = std::getenv(v)) kept.emplace_back(v, value);
    for (const char* v : vars) unsetenv(v);
    app::GameApp game;
    app::AppOptions options;
    options.dataDir = e2e::FreshDataDir("no-display");
    std::ostringstream err;
    std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
    const bool started = game.Start(options);
    std::cerr.rdbuf(old);
    // The stream and the variables are put back before anything is checked, so later tests in this
    // process find them as they were.
    for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
    EXPECT_FALSE(started);
    EXPECT_NE(err.str().find("--headless"), std::string::npos) << err.str();
}

}  // namespace
