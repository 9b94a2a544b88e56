/*
 * Checks a key-value store for ints and strings kept in an SQLite file or in memory, and the
 * static PlayerPrefs interface on top of it. File tests work in a folder of their own and usually
 * reopen the file through a second store, which shows what really reached the disk. A damaged file
 * must be moved aside unchanged and replaced by a fresh store, while a path that can't be opened
 * falls back to memory. PlayerPrefs uses whichever store was set last, or an empty memory store
 * when there is none.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each case gets its own empty folder.
class PrefStoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates folders within one process and the process id separates test
        // programs running at the same time. A folder left by an earlier process with the same id
        // is removed below.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("aq-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.sqlite";
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code doesn't throw, so a failed cleanup can't turn a passing
        // test into a failing one.
        fs::remove_all(dir_, ec);
    }

    // Finds the files that were moved aside. SQLite may keep -wal and -shm files next to a
    // database, and these are skipped so that one damaged database counts once.
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            // rfind with start position 0 can match just at the beginning, so this is a prefix
            // test.
            if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                found.push_back(e.path());
        }
        return found;
    }

    static std::string ReadAll(const fs::path& p) {
        // Binary mode and stream buffer iterators keep each byte as it is; formatted reading would
        // skip white space.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteAll(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    fs::path dir_;
    fs::path file_;
};

TEST(PrefStore, OneValuePerKeyOfEitherKind) {
    // Int and string share one slot per key. Setting the other kind replaces the value, and asking
    // for the kind that isn't stored returns the caller's default, as if the key were missing.
    auto store = PrefStore::InMemory();
    EXPECT_FALSE(store->HasKey("Money"));
    EXPECT_EQ(store->GetInt("Money", 200), 200);
    EXPECT_EQ(store->GetString("Money", "none"), "none");

    EXPECT_TRUE(store->SetInt("Money", 350));
    EXPECT_EQ(store->GetInt("Money", 200), 350);
    EXPECT_EQ(store->GetString("Money", "none"), "none");

    EXPECT_TRUE(store->SetString("Money", "lots"));
    EXPECT_EQ(store->GetInt("Money", 200), 200);
    EXPECT_EQ(store->GetString("Money"), "lots");

    EXPECT_TRUE(store->SetInt("Money", -1));
    EXPECT_EQ(store->GetString("Money", "none"), "none");
    EXPECT_EQ(store->GetInt("Money"), -1);
}

TEST(PrefStore, KeepsExactIntsAndStrings) {
    auto store = PrefStore::InMemory();
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    // Seven bytes with a NUL, a quote and a two-byte UTF-8 character. The explicit length is
    // needed, as the literal would otherwise end at the NUL, and the store must likewise not treat
    // the text as NUL-terminated.
    const std::string binary("a\0b\"c\xC5\xBC", 7);
    store->SetString("binary", binary);
    store->SetString("empty", "");
    store->SetInt("", 5);
    std::string big(1 << 20, 'x');
    big[12345] = '{';
    store->SetString("TestDesignerSave", big);

    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetString("binary"), binary);
    EXPECT_TRUE(store->HasKey("empty"));
    // A stored empty string is a real value and must not be taken for a missing key. The empty key
    // is valid as well.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetInt(""), 5);
    EXPECT_EQ(store->GetString("TestDesignerSave"), big);
}

TEST(PrefStore, DeleteKeyAndDeleteAll) {
    auto store = PrefStore::InMemory();
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->SetInt("c", 3);
    EXPECT_TRUE(store->DeleteKey("a"));
    // Deleting a key that doesn't exist counts as success.
    EXPECT_TRUE(store->DeleteKey("never-set"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("c", 9), 9);
    // DeleteAll empties the store but leaves it usable, so a removed key can be set again.
    store->SetInt("c", 4);
    EXPECT_EQ(store->GetInt("c"), 4);
}

TEST_F(PrefStoreFiles, ValuesSurviveCloseAndReopen) {
    {
        // The inner block closes this store before the file is opened again, so the values below
        // have to come from disk.
        auto store = PrefStore::OpenInDataDir(dir_);
        ASSERT_FALSE(store->IsInMemory());
        EXPECT_EQ(store->path(), file_);
        store->SetInt("Money", 1234);
        store->SetString("Language", "Polish");
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
    }
    EXPECT_TRUE(fs::exists(file_));
    LogCapture log;
    auto store = PrefStore::Open(file_);
    EXPECT_EQ(store->GetInt("Money"), 1234);
    EXPECT_EQ(store->GetString("Language"), "Polish");
    EXPECT_FALSE(store->HasKey("Gone"));
    // A healthy file must reopen without an error being logged, which also rules out that it was
    // taken for a damaged one.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PrefStoreFiles, EverySetIsCommittedBeforeItReturns) {
    auto writer = PrefStore::Open(file_);
    // A fresh connection opened while the writer is still open sees only committed data.
    writer->SetInt("Gems", 5);
    // The temporary store lives until the end of this statement, so its connection is closed
    // before the writer's next change.
    EXPECT_EQ(PrefStore::Open(file_)->GetInt("Gems"), 5);
    writer->SetString("Gems", "five");
    EXPECT_EQ(PrefStore::Open(file_)->GetString("Gems"), "five");
    writer->DeleteAll();
    EXPECT_FALSE(PrefStore::Open(file_)->HasKey("Gems"));
    // The writer's own cached reads follow its writes.
    EXPECT_FALSE(writer->HasKey("Gems"));
    writer->SetInt("Gems", 7);
    EXPECT_EQ(writer->GetInt("Gems"), 7);
    EXPECT_EQ(writer->GetString("Gems", "none"), "none");
    writer->DeleteKey("Gems");
    EXPECT_EQ(writer->GetInt("Gems", -1), -1);
}

TEST_F(PrefStoreFiles, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& f) {
             std::string junk;
             for (int i = 0; i < 500; ++i) junk += "not a database, just bytes ";
             WriteAll(f, junk);
         }},
        {"truncated database",
         [](const fs::path& f) {
             {
                 auto s = PrefStore::Open(f);
                 // 400 values of 300 characters are 120,000 bytes, which guarantees the size
                 // checked below and many pages to cut through.
                 for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
             }
             const auto size = fs::file_size(f);
             ASSERT_GT(size, 100'000u);
             // An SQLite file is a whole number of pages of at least 512 bytes, so half of it is a
             // multiple of 256. Adding 1000 therefore ends the file inside a page, and the header
             // at the start stays intact.
             fs::resize_file(f, size / 2 + 1000);
         }},
        {"damaged header",
         [](const fs::path& f) {
             { PrefStore::Open(f)->SetInt("a", 1); }
             std::string bytes = ReadAll(f);
             // The first 16 bytes hold SQLite's signature and are left alone, so the file still
             // looks like a database while the rest of its 100-byte header is nonsense.
             for (size_t i = 16; i < 100 && i < bytes.size(); ++i) bytes[i] = '\xAB';
             WriteAll(f, bytes);
         }},
        {"a foreign database",
         [](const fs::path& f) {
             // Some other program's file, with a "prefs" table of another shape.
             sqlite3* db = nullptr;
             // This file is a sound database, so opening it successfully proves nothing: the store
             // has to notice that the table's columns aren't its own.
             ASSERT_EQ(sqlite3_open(f.string().c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(key TEXT, colour TEXT)", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file the previous case moved aside, otherwise the count of one below would
        // be wrong.
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        c.damage(file_);
        // A failed ASSERT inside the lambda returns from the lambda alone, so the test has to stop
        // itself here.
        if (::testing::Test::HasFatalFailure()) return;
        // Must be read before Open, which moves this file away and puts a new one in its place.
        const std::string damagedBytes = ReadAll(file_);

        LogCapture log;
        auto store = PrefStore::Open(file_);
        ASSERT_FALSE(store->IsInMemory());
        const auto moved = DamagedFiles();
        ASSERT_EQ(moved.size(), 1u);
        // Compared inside EXPECT_TRUE, so a mismatch prints the short message and not the whole
        // binary content.
        EXPECT_TRUE(ReadAll(moved[0]) == damagedBytes) << "the moved file was changed";
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        // The single error has to name both the original path and the new one, so that the moved
        // file can be found.
        EXPECT_TRUE(log.Contains(LogLevel::Error, Str("\"", file_.string(), "\"")));
        EXPECT_TRUE(log.Contains(LogLevel::Error, Str("\"", moved[0].string(), "\"")));

        // The truncated database contained key1, so finding it here would mean that old data had
        // leaked into the fresh store.
        EXPECT_FALSE(store->HasKey("key1"));
        EXPECT_TRUE(store->SetInt("Money", 77));
        // Closes the store first, so the next line shows that the replacement is a real file that
        // keeps its values.
        store.reset();
        EXPECT_EQ(PrefStore::Open(file_)->GetInt("Money"), 77);
    }
}

TEST_F(PrefStoreFiles, TwoDamagedFilesInOneSecondBothKept) {
    WriteAll(file_, std::string(4096, 'x'));
    PrefStore::Open(file_);
    // Overwrites the fresh database created by the Open above, so the second Open finds damage
    // again. Its moved file needs a different name even when the clock hasn't advanced, or it
    // would replace the first.
    WriteAll(file_, std::string(4096, 'y'));
    PrefStore::Open(file_);
    EXPECT_EQ(DamagedFiles().size(), 2u);
}

TEST_F(PrefStoreFiles, UnopenablePathFallsBackToMemoryWithoutMovingAnything) {
    fs::create_directories(file_);  // a folder where the file should be
    LogCapture log;
    auto store = PrefStore::Open(file_);
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
    EXPECT_TRUE(fs::is_directory(file_));
    // A path that can't be opened isn't a damaged database, so the folder stays where it is and
    // nothing gets a damaged name.
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_TRUE(store->SetInt("a", 1));
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST(PlayerPrefs, UsesAnEmptyMemoryStoreUntilOneIsSetAndAfterAReset) {
    // Relies on no store being left over from another test in the same process, which is why tests
    // that call SetStore end by setting nullptr.
    EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
    PlayerPrefs::SetInt("Money", 10);
    PlayerPrefs::SetString("Language", "English");
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 10);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "English");
    EXPECT_TRUE(PlayerPrefs::Store().IsInMemory());
    // The reset discards the memory store along with its values, and the next call works on a new,
    // empty one.
    StaticsRegistry::ResetAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
    EXPECT_EQ(PlayerPrefs::GetInt("Money", 200), 200);
}

TEST_F(PrefStoreFiles, PlayerPrefsWritesThroughToTheStoreSet) {
    PlayerPrefs::SetStore(PrefStore::Open(file_));
    PlayerPrefs::SetInt("PlayerLevel", 3);
    PlayerPrefs::SetString("OptionsFile", "{}");
    PlayerPrefs::SetInt("Temp", 1);
    PlayerPrefs::DeleteKey("Temp");
    // Detaches the file store before the file is opened again below.
    PlayerPrefs::SetStore(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerLevel"));  // back on an empty memory store

    auto reopened = PrefStore::Open(file_);
    EXPECT_EQ(reopened->GetInt("PlayerLevel"), 3);
    EXPECT_EQ(reopened->GetString("OptionsFile"), "{}");
    EXPECT_FALSE(reopened->HasKey("Temp"));

    // Ownership passes to PlayerPrefs here, so reopened must not be used after this line.
    PlayerPrefs::SetStore(std::move(reopened));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetStore(nullptr);
    // DeleteAll went through PlayerPrefs, and a newly opened store confirms that it reached the
    // file and not just a copy in memory.
    EXPECT_FALSE(PrefStore::Open(file_)->HasKey("PlayerLevel"));
}

}  // namespace
}  // namespace engine
