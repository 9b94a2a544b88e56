// The game killed (kill -9) at random moments while it saves, again and again: every time the
// store passes SQLite's integrity check and holds either the previous save or the new one, whole,
// with the same document as the newest kept generation.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "PersistenceKit.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "game/aquarium/NewAquariumsManager.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/SaveDocumentReader.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The save number a document carries: the first fish's hunger, set to the number before each save.
int SaveNumber(const SaveDocumentReader::Result& read) {
    if (read.document.aquariumsDatas.empty() || read.document.aquariumsDatas[0].fishHunger.empty()) return -1;
    return static_cast<int>(read.document.aquariumsDatas[0].fishHunger[0]);
}

// The child: a stocked room on the store file, saving over and over; after each save it reports
// the number it saved through the pipe. It runs until it is killed.
[[noreturn]] void SaveForever(const fs::path& file, int reportFd, int firstNumber) {
    engine::PlayerPrefs::SetStore(engine::PrefStore::Open(file));
    persist_kit::Room room = persist_kit::BuildRoom();
    room.saves->GetBaseAquariumList();
    TankController* tank = room.factory->BuyNewAquariumFromShop(1)->GetComponent<TankController>();
    engine::Runtime::Get().Tick(0.0f);
    persist_kit::FillTank(*tank);
    SchoolChild* first = tank->GetSchoolController()->Fish().front();
    for (int n = firstNumber;; n = n % 100 + 1) {
        first->SetHungerLvl(static_cast<float>(n));
        room.saves->_timeFromLastSave = DesignerSaveManager::MinSaveThreshold;
        room.saves->SaveGameValues();
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(2);
    }
}

bool IntegrityOk(const fs::path& file) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
            ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) == "ok";
        sqlite3_finalize(q);
    }
    sqlite3_close_v2(db);
    return ok;
}

TEST(KillWhileSaving, TheStoreHoldsThePreviousOrTheNewSaveWholeEveryTime) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("aq-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / engine::PrefStore::FileName;
    std::mt19937 random(20261224);
    int committed = -1;  // the last number the store is known to hold
    constexpr int Kills = 40;
    for (int round = 0; round < Kills; ++round) {
        SCOPED_TRACE(::testing::Message() << "kill " << round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int next = committed < 0 ? 1 : committed % 100 + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(file, fds[1], next);
        }
        close(fds[1]);
        // The first save comes after building the room; kill somewhere in the saves that follow.
        int reported = -1;
        int n = 0;
        if (read(fds[0], &n, sizeof n) == sizeof n) reported = n;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (read(fds[0], &n, sizeof n) == sizeof n) reported = n;
        close(fds[0]);
        ASSERT_NE(reported, -1) << "the child saved at least once";

        ASSERT_TRUE(IntegrityOk(file)) << "PRAGMA integrity_check";
        std::string error;
        auto store = engine::PrefStore::OpenReadOnly(file, error);
        ASSERT_TRUE(store) << error;
        const SaveDocumentReader::Result read = SaveDocumentReader::Read(store->GetString("TestDesignerSave"));
        ASSERT_TRUE(read.readable && !read.lostData) << "a whole document: " << (read.problems.empty() ? "" : read.problems.front());
        const int held = SaveNumber(read);
        // The last reported save is committed; the one after it may be too, if the kill came
        // between its commit and its report.
        EXPECT_TRUE(held == reported || held == reported % 100 + 1) << "held " << held << ", reported " << reported;
        const auto generations = store->Generations("TestDesignerSave");
        ASSERT_FALSE(generations.empty());
        EXPECT_EQ(generations.front().value, store->GetString("TestDesignerSave")) << "saved in one transaction";
        committed = held;
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << "nothing moved aside";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
