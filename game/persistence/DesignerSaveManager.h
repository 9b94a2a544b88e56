#pragma once
// Turns the tanks of the room into the save document under "TestDesignerSave" and back.
//
// Saving (SaveGameValues) asks each saved tank's controller for its record and writes the document
// at once; it refuses, with a warning, when the previous save was less than MinSaveThreshold seconds
// ago (also within the first second after the manager is created). It runs every
// AutomatedSaveThreshold seconds by itself, and when the application is paused or quits. Base tanks
// (part of the scene before loading) are never saved.
//
// Loading (LoadGameValues, once per entry into the game scene) rebuilds one tank per record from
// the tank templates, waits one frame, then restores each tank in order, which starts its offline
// catch-up. A damaged document never costs the player their tanks: every value is checked against
// its kind, its range and the content; when anything cannot be used, the whole text is kept under a
// backup key (BackupKeyPrefix + unix time) before anything can overwrite it, what can be used
// loads, and the player is told on screen what was lost and where the original is. No save ever
// writes a backup key.
//
// While the game data is damaged (BlockSaving), nothing is written: a save made then could not
// hold what the content cannot represent.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/persistence/AquariumData.h"
#include "game/persistence/SaveValueChecks.h"
#include "game/persistence/SavedDesignerData.h"

namespace game {

class AquariumsManager;
class NewAquariumsManager;
class TankController;

class DesignerSaveManager : public engine::SingleInstance<DesignerSaveManager> {
public:
    using SavedDesignerData = game::SavedDesignerData;

    static constexpr float MinSaveThreshold = 1.0f;
    static constexpr float AutomatedSaveThreshold = 30.0f;
    static constexpr const char* BackupKeyPrefix = "TestDesignerSave.damaged-";
    // Every save also keeps its document as a generation; the newest this many stay.
    static constexpr int GenerationsKept = 10;

    // The first instance; a second one destroys its own object when created.
    static inline engine::Ref<DesignerSaveManager>& designerSaveManager = instance_;

    // Editor-set; left unset, the scene's single instances.
    engine::Ref<game::AquariumsManager> aquariumsManager;
    engine::Ref<game::NewAquariumsManager> newAquariumsManager;
    // Controllers and records of the current save or load, index-aligned.
    std::vector<engine::Ref<game::TankController>> setCameraToPositions;
    std::vector<AquariumData> aquariumDatasList;
    // Tanks in the roster before loading; never saved. Empty optional until taken.
    std::optional<std::vector<engine::Ref<engine::GameObject>>> baseAquariumList;
    float _timeFromLastSave = 0.0f;

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Saves now unless the last save was under a second ago.
    void SaveGameValues();
    // Remembers the roster's current tanks as base tanks (start sequence, before loading).
    void GetBaseAquariumList();
    // Loads "TestDesignerSave" (start sequence, only when the key exists).
    void LoadGameValues();
    void AddAquariumToList(AquariumData data) { aquariumDatasList.push_back(std::move(data)); }

    // Restoring a tank found something of the document it could not rebuild: keep the document.
    void NoteLoadLoss(int fish, int objects, int values = 0);
    // The key the damaged document was kept under this session; empty when none was needed.
    const std::string& BackupKey() const { return _backupKey; }

    // While set, no save is written (damaged game data); `reason` names the file and the problem.
    static void BlockSaving(std::string reason);
    static const std::string& SavingBlockedBy();

    game::AquariumsManager* Roster() const;
    game::NewAquariumsManager* Factory() const;

private:
    engine::Routine LoadAquariumsNextFrame(std::vector<engine::Ref<game::TankController>> controllers,
                                           std::vector<AquariumData> records, engine::DateTime saveTime);
    bool IsBaseAquarium(const engine::GameObject* tank) const;
    // Keeps the loaded text under a fresh backup key once and tells the player; false when the
    // store would not take it.
    bool KeepBackup(const SaveLosses& losses, bool unreadable);

    std::string _loadedText;
    std::string _backupKey;
    SaveLosses _loadLosses;
    bool _saveFailedShown = false;
};

}  // namespace game
