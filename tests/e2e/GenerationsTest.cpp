// Save generations through aquarium-sim: the ring of the last good saves, restoring one, and the
// whole progress exported and imported, a damaged import replacing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/sim/SimCommands.h"
#include "engine/storage/PrefStore.h"
#include "tests/e2e/E2eKit.h"

namespace {

namespace fs = std::filesystem;

// EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void. A
// failed open is therefore recorded, but the caller still receives the empty pointer.
std::unique_ptr<engine::PrefStore> Look(const std::string& dataDir) {
    std::string error;
    auto store = engine::PrefStore::OpenReadOnly(fs::path(dataDir) / engine::PrefStore::FileName, error);
    EXPECT_TRUE(store) << error;
    return store;
}

// The temporary stream closes at the end of the statement, so the text is fully on disk before a
// command reads it. Truncation lets one path serve for each damaged text in turn.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

TEST(Generations, EverySaveKeepsOneTheRingHoldsTenAndRestoreSwapsThemAround) {
    const std::string dir = e2e::FreshDataDir("generations");
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir}), 0);
    // One demo save plus eleven advances makes twelve saves, two more than the ring holds, so the
    // two oldest must have dropped out.
    for (int i = 0; i < 11; ++i) ASSERT_EQ(e2e::Sim(sim::AdvanceCommand, {"10m", "--write", "--data-dir", dir}), 0);

    auto store = Look(dir);
    const auto ring = store->Generations("TestDesignerSave");
    ASSERT_EQ(ring.size(), 10u) << "twelve saves, the newest ten kept";
    EXPECT_EQ(ring.front().value, store->GetString("TestDesignerSave")) << "the newest is the current save";
    // Strictly falling ids prove the order is newest first, which the use of front() and back()
    // below depends on.
    for (size_t i = 1; i < ring.size(); ++i) EXPECT_LT(ring[i].id, ring[i - 1].id);
    // Closes this handle before the commands below open the same data folder.
    store.reset();

    std::string listing;
    ASSERT_EQ(e2e::Sim(sim::GenerationsCommand, {"--data-dir", dir}, &listing), 0);
    // The line break before the id and the space after it pin the whole number: id 3 can't be
    // matched by 13 or 30.
    for (const auto& g : ring) EXPECT_NE(listing.find("\n" + std::to_string(g.id) + " "), std::string::npos) << listing;
    EXPECT_NE(listing.find("  1      16\n"), std::string::npos) << "tanks and fish of each: " << listing;

    // Copied before the restore changes the ring, so the old values are still there to compare
    // with.
    const auto oldest = ring.back();
    const std::string current = ring.front().value;
    ASSERT_EQ(e2e::Sim(sim::RestoreCommand, {std::to_string(oldest.id), "--data-dir", dir}), 0);
    store = Look(dir);
    EXPECT_EQ(store->GetString("TestDesignerSave"), oldest.value);
    const auto after = store->Generations("TestDesignerSave");
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().value, current) << "the replaced save is kept as the newest generation";
    EXPECT_EQ(after.size(), 10u);
    store.reset();

    // A number that names no generation and a word that is no number must both end in a nonzero
    // exit code.
    EXPECT_NE(e2e::Sim(sim::RestoreCommand, {"999999", "--data-dir", dir}), 0);
    EXPECT_NE(e2e::Sim(sim::RestoreCommand, {"x", "--data-dir", dir}), 0);
}

TEST(Generations, ExportThenImportMovesTheWholeProgressAndDamagedImportsReplaceNothing) {
    const std::string from = e2e::FreshDataDir("export-from");
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", from}), 0);
    {
        // The enclosing block closes this writable store before the export opens the folder. 4321
        // here and 7 in the target show which store a balance came from.
        auto store = engine::PrefStore::Open(fs::path(from) / engine::PrefStore::FileName);
        ASSERT_TRUE(store->SetInt("Money", 4321));
    }
    const fs::path file = e2e::TempPath("progress.json");
    ASSERT_EQ(e2e::Sim(sim::ExportCommand, {file.string(), "--data-dir", from}), 0);

    const std::string to = e2e::FreshDataDir("export-to");
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", to}), 0);
    {
        auto store = engine::PrefStore::Open(fs::path(to) / engine::PrefStore::FileName);
        ASSERT_TRUE(store->SetInt("Money", 7));
    }
    const std::string exported = e2e::FileBytes(file);
    const fs::path bad = e2e::TempPath("progress-bad.json");
    struct Damage {
        const char* name;
        std::string text;
    };
    std::string damagedSave = exported;
    // The save is a JSON string inside the exported JSON, hence the escaped quotes. The 22
    // characters replaced turn the number 2 into the text "2", so the outer file still parses and
    // only the inner save is wrong. If the pattern is not found, replace throws, so a changed
    // export format can't pass unnoticed.
    damagedSave.replace(damagedSave.find("aquariumTypeNumber\\\":2"), 22, "aquariumTypeNumber\\\":\\\"2\\\"");
    std::string beyond = exported;
    // 4294967296 is 2^32, one more than even an unsigned 32-bit integer can hold.
    beyond.replace(beyond.find("4321"), 4, "4294967296");
    std::string twice = exported;
    // Puts a second Money entry ahead of the exported one. The pattern includes the space after
    // the colon, so it depends on the export's layout.
    twice.replace(twice.find("\"prefs\": ["), 10, "\"prefs\": [{\"key\":\"Money\",\"int\":1},");
    const Damage damages[] = {
        {"not JSON", exported.substr(0, exported.size() / 2)},
        {"another file", R"({"fish":[]})"},
        {"a damaged save inside", damagedSave},
        {"a number beyond 32 bits", beyond},
        {"a key twice", twice},
    };
    const fs::path storeFile = fs::path(to) / engine::PrefStore::FileName;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        ASSERT_NE(d.text, exported);
        Write(bad, d.text);
        // Comparing the file's bytes covers all of the store, not just the balance and the current
        // save.
        const std::string before = e2e::FileBytes(storeFile);
        EXPECT_NE(e2e::Sim(sim::ImportCommand, {bad.string(), "--data-dir", to}), 0);
        EXPECT_EQ(e2e::FileBytes(storeFile), before) << "nothing replaced";
    }
    EXPECT_EQ(Look(to)->GetInt("Money"), 7);

    // Read before the good import overwrites it, for the generation check at the end.
    const std::string previous = Look(to)->GetString("TestDesignerSave");
    ASSERT_EQ(e2e::Sim(sim::ImportCommand, {file.string(), "--data-dir", to}), 0);
    auto source = Look(from);
    auto target = Look(to);
    EXPECT_EQ(target->GetInt("Money"), 4321);
    EXPECT_EQ(target->GetString("TestDesignerSave"), source->GetString("TestDesignerSave"));
    EXPECT_EQ(target->AllEntries().size(), source->AllEntries().size());
    ASSERT_FALSE(target->Generations("TestDesignerSave").empty());
    EXPECT_EQ(target->Generations("TestDesignerSave").front().value, previous) << "the replaced save stays a generation";
}

}  // namespace
