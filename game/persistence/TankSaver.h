#pragma once
// Saving, loading and the offline catch-up of one tank (SetCameraToPosition). A save returns the
// tank's record; the save manager collects the records into the document. Loading treats the record
// as untrusted input: every index into it is checked, every entry that cannot be restored is skipped
// with an error line and the rest still loads.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "game/persistence/AquariumData.h"

namespace game {

class TankController;

class TankSaver {
public:
    // The tank's record as the document keeps it, dated now: its pose and activity, fish, soil,
    // water and placed objects.
    static AquariumData SaveThisAquarium(const TankController& tank);
    // For each fish a load placed, whether it is still in the tank.
    static std::vector<bool> GetListIsFishActive(const TankController& tank);
    // Restores the tank from its record, then starts the offline catch-up from saveTime.
    static void LoadAquarium(TankController& tank, const AquariumData& aquariumData, engine::DateTime saveTime);
    // A frame after the load, moves the fish at fishSpawnCounter to its saved place.
    static engine::Routine WaitFrameAndLoadFishPlace(engine::Ref<TankController> tank,
                                                     const AquariumData& aquariumData, int fishSpawnCounter);
    // Steps the tank's water, fish and plants second by second from saveTime to now, reporting the
    // loading progress every maxLoopsBetweenUIRefresh steps, then ends the loading.
    static engine::Routine SimulateOfflineProgression(engine::Ref<TankController> tank, engine::DateTime saveTime,
                                                      float maxLoopsBetweenUIRefresh);
    // A frame later, adds the tank's fresh record to the save manager's list (nothing is written).
    static engine::Routine PerformDelayedSave(engine::Ref<TankController> tank);
};

}  // namespace game
