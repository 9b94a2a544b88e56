/*
 * Moves the tanks between the roster and the stored save text. A save collects the controllers of
 * the tanks that are not base tanks, turns them into records and writes one document; a load reads
 * the document, has the factory build a tank per record and hands both lists to a coroutine that
 * restores them a frame later. GetBaseAquariumList must have run before a save can be written. The
 * loaded text stays in memory, so losses found during reading, rebuilding or restoring can all
 * still lead to the same single backup.
 */
#include "game/persistence/DesignerSaveManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonDates.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/NewAquariumsManager.h"
#include "game/aquarium/TankController.h"
#include "game/data/GameData.h"
#include "game/persistence/CatchUpClock.h"
#include "game/persistence/LoadingProgress.h"
#include "game/persistence/PlayerNotices.h"
#include "game/persistence/SaveDocumentReader.h"
#include "game/persistence/TankSaver.h"
#include "game/session/PrefKeys.h"

namespace game {

using engine::Log;
using engine::PlayerPrefs;
using engine::Str;

namespace {

// An empty reason means saving is allowed, so a block only takes effect with a non-empty text.
std::string& BlockedBy() {
    static std::string reason;
    return reason;
}

engine::StaticReset g_reset([] {
    BlockedBy().clear();
});

// "2 fish, 1 object" in the player's language.
std::string LossSummary(const SaveLosses& losses) {
    std::string out;
    const std::pair<int, const char*> parts[] = {{losses.tanks, "NoticeLostTanks"},
                                                 {losses.fish, "NoticeLostFish"},
                                                 {losses.objects, "NoticeLostObjects"},
                                                 {losses.values, "NoticeLostValues"}};
    for (const auto& [count, key] : parts) {
        // Kinds without a loss are left out: counts of 0, 2, 1 and 0 give two parts with one comma
        // between them.
        if (count <= 0) continue;
        if (!out.empty()) out += ", ";
        out += PlayerNotices::Text(key, {std::to_string(count)});
    }
    return out;
}

// A store without a file path appears as "memory" in logs and notices.
std::string StoreName() {
    const std::filesystem::path& file = PlayerPrefs::Store().path();
    return file.empty() ? std::string("memory") : file.string();
}

}  // namespace

void DesignerSaveManager::BlockSaving(std::string reason) { BlockedBy() = std::move(reason); }

const std::string& DesignerSaveManager::SavingBlockedBy() { return BlockedBy(); }

void DesignerSaveManager::Update() {
    _timeFromLastSave += engine::Time::deltaTime();
    // SaveGameValues sets the timer back to zero, which is what spaces the automatic saves.
    if (_timeFromLastSave >= AutomatedSaveThreshold) SaveGameValues();
}

void DesignerSaveManager::OnApplicationPause(bool paused) {
    // Only entering the pause saves; resuming does not.
    if (paused) SaveGameValues();
}

void DesignerSaveManager::OnApplicationQuit() { SaveGameValues(); }

AquariumsManager* DesignerSaveManager::Roster() const {
    if (aquariumsManager) return aquariumsManager.get();
    return AquariumsManager::aquariumsManager.get();
}

NewAquariumsManager* DesignerSaveManager::Factory() const {
    if (newAquariumsManager) return newAquariumsManager.get();
    return engine::FindObjectOfType<NewAquariumsManager>();
}

bool DesignerSaveManager::IsBaseAquarium(const engine::GameObject* tank) const {
    // Before the base list is taken every tank counts as not base, which is why SaveGameValues
    // refuses to run without the list.
    if (!baseAquariumList) return false;
    return std::any_of(baseAquariumList->begin(), baseAquariumList->end(),
                       [tank](const engine::Ref<engine::GameObject>& b) { return b.get() == tank; });
}

void DesignerSaveManager::SaveGameValues() {
    if (_timeFromLastSave < MinSaveThreshold) {
        Log::Warning(Str("Skipping save request (last save less than ", static_cast<int>(MinSaveThreshold),
                         " seconds ago)"));
        return;
    }
    // The timer restarts before the checks below, so a refused or failed attempt also counts:
    // Update tries again after another 30 seconds instead of on every frame.
    _timeFromLastSave = 0.0f;
    aquariumDatasList = {};
    setCameraToPositions = {};

    AquariumsManager* roster = Roster();
    // Both conditions are tested before returning, so the log names both when both are missing.
    bool refuse = false;
    if (!roster) {
        Log::Info("aquarium manager null");
        refuse = true;
    }
    if (!baseAquariumList) {
        Log::Info("base aquarium list null");
        refuse = true;
    }
    if (refuse) return;
    if (!SavingBlockedBy().empty()) {
        Log::Warning("The save is not written while the game data is damaged: " + SavingBlockedBy());
        return;
    }
    if (PlayerPrefs::Store().IsReadOnly()) {
        Log::Info("The store is open for reading only; the save is not written");
        return;
    }

    for (const engine::Ref<engine::GameObject>& tank : roster->GetAquariumList()) {
        // Empty references and base tanks are passed over, and a tank without a controller gets no
        // record.
        if (!tank || IsBaseAquarium(tank.get())) continue;
        if (TankController* controller = tank->GetComponent<TankController>())
            setCameraToPositions.emplace_back(controller);
    }
    for (const engine::Ref<TankController>& controller : setCameraToPositions)
        if (controller) aquariumDatasList.push_back(TankSaver::SaveThisAquarium(*controller));

    SavedDesignerData root;
    root.aquariumsDatas = aquariumDatasList;
    // While tanks are still being caught up they are saved partly caught up: the document carries
    // the time replayed so far, so the rest of the absence is replayed at the next start.
    root.saveTimeJson = engine::WriteSaveTimeDate(CatchUpClock::DocumentStamp().value_or(engine::Clock::UtcNow()));
    // The document is passed together with the number of generations to keep, so the plain write
    // and the history go through one call.
    if (!PlayerPrefs::Store().SetStringKeepingGenerations(PrefKeys::DesignerSave, engine::ToJson(root), GenerationsKept)) {
        Log::Error("The save could not be written to " + StoreName());
        // Every failed write is logged, but the player sees the notice only for the first one,
        // since the flag is not cleared again.
        if (!_saveFailedShown) PlayerNotices::Post(PlayerNotices::Text("NoticeSaveFailed", {StoreName()}));
        _saveFailedShown = true;
    }
}

void DesignerSaveManager::GetBaseAquariumList() {
    // The list exists from here on even when there is no roster; it is then empty, and no tank
    // counts as base.
    baseAquariumList.emplace();
    // This is a copy, so tanks that join the roster later do not become base tanks.
    if (AquariumsManager* roster = Roster()) *baseAquariumList = roster->GetAquariumList();
}

bool DesignerSaveManager::KeepBackup(const SaveLosses& losses, bool unreadable) {
    // One backup per load is enough: once a key is set, later losses return here without writing
    // or posting a second notice.
    if (!_backupKey.empty()) return true;
    // A look at the save (a report) never writes; the original stays where it is.
    if (PlayerPrefs::Store().IsReadOnly()) return false;
    const auto now = static_cast<long long>(std::floor(engine::Clock::UtcNow().ToUnixSeconds()));
    std::string key = Str(BackupKeyPrefix, now);
    // The key has a resolution of one second, so a taken key gets a counter: if the one ending in
    // 1000 exists, 1000-1 is tried, then 1000-2. An earlier backup is thus not overwritten.
    for (int n = 1; PlayerPrefs::HasKey(key); ++n) key = Str(BackupKeyPrefix, now, "-", n);
    if (!PlayerPrefs::Store().SetString(key, _loadedText)) {
        Log::Error("The damaged save document could not be kept under a backup key");
        return false;
    }
    // The key is remembered only after the write succeeded, so a later call to NoteLoadLoss can
    // try again after a failure.
    _backupKey = key;
    Log::Error(Str("The save document was not read completely; its text is kept under the key \"", key, "\""));
    PlayerNotices::Post(unreadable
                            ? PlayerNotices::Text("NoticeSaveUnreadable", {StoreName(), key})
                            : PlayerNotices::Text("NoticeSaveDamaged", {LossSummary(losses), StoreName(), key}));
    return true;
}

void DesignerSaveManager::NoteLoadLoss(int fish, int objects, int values) {
    // The counts add up over all tanks and on top of the losses from reading, but a notice already
    // posted keeps the numbers it had.
    _loadLosses.fish += fish;
    _loadLosses.objects += objects;
    _loadLosses.values += values;
    // The document read as usable, but a tank could not rebuild all of it: keep it all the same.
    if (_backupKey.empty() && !_loadedText.empty() && SavingBlockedBy().empty()) KeepBackup(_loadLosses, false);
}

void DesignerSaveManager::LoadGameValues() {
    // The text is held for the whole session because a loss may be noted after the stored document
    // has been overwritten by a save.
    _loadedText = PlayerPrefs::GetString(PrefKeys::DesignerSave);
    // Clearing the key lets this load make its own backup.
    _backupKey.clear();
    const SaveContentLimits limits = SaveContentLimits::FromContent(GameData::Shared());
    SaveDocumentReader::Result read = SaveDocumentReader::Read(_loadedText, &limits);
    for (const std::string& problem : read.problems) Log::Error(problem);
    bool lostData = !read.readable || read.lostData;
    _loadLosses = read.losses;

    AquariumsManager* roster = Roster();
    NewAquariumsManager* factory = Factory();
    std::vector<engine::Ref<TankController>> controllers;
    std::vector<AquariumData> records;
    if (!roster || !factory) {
        Log::Error(roster ? "No tank factory in the scene: no saved tank can be rebuilt"
                          : "aquarium manager null");
        // No record can become a tank here, so all of them count as lost; an empty document loses
        // nothing.
        lostData = lostData || !read.document.aquariumsDatas.empty();
        _loadLosses.tanks += static_cast<int>(read.document.aquariumsDatas.size());
    } else {
        roster->ResetAquariumList();
        for (size_t i = 0; i < read.document.aquariumsDatas.size(); ++i) {
            AquariumData& record = read.document.aquariumsDatas[i];
            engine::GameObject* tank = factory->BuyAquariumFromLoad(record.aquariumTypeNumber);
            TankController* controller = tank ? tank->GetComponent<TankController>() : nullptr;
            if (!controller) {
                Log::Error(Str("Saved tank ", i, " of type ", record.aquariumTypeNumber,
                               " could not be rebuilt and is skipped"));
                // A tank built without a controller must leave the roster before it is destroyed,
                // or the roster would list a tank that has no record.
                if (tank) {
                    roster->RemoveAquariumFromList(tank);
                    engine::Destroy(tank);
                }
                lostData = true;
                ++_loadLosses.tanks;
                continue;
            }
            // Only records whose tank was built are moved over. The pairing by index relies on
            // this and on the roster listing the rebuilt tanks in the same order: if the second of
            // three fails, records one and three belong to the first two controllers.
            records.push_back(std::move(record));
        }
        for (const engine::Ref<engine::GameObject>& tank : roster->GetAquariumList())
            if (tank)
                if (TankController* c = tank->GetComponent<TankController>()) controllers.emplace_back(c);
    }
    // While the game data is damaged nothing is written, the document included: it stays as it is.
    if (lostData && SavingBlockedBy().empty()) KeepBackup(_loadLosses, !read.readable);

    // The public lists get copies, because the local ones are moved into the coroutine below.
    aquariumDatasList = records;
    setCameraToPositions = controllers;
    // Without a usable save time the current time takes its place.
    const engine::DateTime saveTime = read.saveTime.value_or(engine::Clock::UtcNow());

    // With no tank to restore, no coroutine is started, so the loading screen has to be completed
    // and ended here.
    if (controllers.empty()) {
        LoadingProgress::Report(1.0f);
        LoadingProgress::End();
        return;
    }
    StartCoroutine(LoadAquariumsNextFrame(std::move(controllers), std::move(records), saveTime));
}

// The lists are taken by value because the coroutine resumes after LoadGameValues has returned and
// its locals are gone.
engine::Routine DesignerSaveManager::LoadAquariumsNextFrame(std::vector<engine::Ref<TankController>> controllers,
                                                            std::vector<AquariumData> records,
                                                            engine::DateTime saveTime) {
    // One frame, so the new tanks have run their creation and start steps.
    co_await engine::NextFrame();
    int loaded = 0;
    for (size_t i = 0; i < controllers.size() && i < records.size(); ++i) {
        // A tank can disappear during the waited frame; skipping it by index keeps the remaining
        // controllers with their own records.
        if (!controllers[i]) continue;
        TankSaver::LoadAquarium(*controllers[i], records[i], saveTime);
        ++loaded;
    }
    // Every tank vanished in that frame: no catch-up will end the loading screen.
    if (loaded == 0) {
        LoadingProgress::Report(1.0f);
        LoadingProgress::End();
    }
}

}  // namespace game
