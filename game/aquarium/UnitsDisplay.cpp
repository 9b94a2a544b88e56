/*
 * Turns whole Celsius and litre values into label text in either unit system, and reads and writes
 * the player's stored choice between them.
 */
#include "game/aquarium/UnitsDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/session/PrefKeys.h"

namespace game {

bool UnitsDisplay::Imperial() {
    if (AquariumEditorManager* editor = AquariumEditorManager::aquariumEditorManager)
        return editor->isInchANdFahrenheitEnabled;
    return StoredImperial();
}

bool UnitsDisplay::StoredImperial() {
    // Exactly 1 means imperial; another stored number reads as metric.
    return engine::PlayerPrefs::GetInt(PrefKeys::UseImperialUnits, PrefKeys::UseImperialUnitsDefault) == 1;
}

void UnitsDisplay::StoreImperial(bool imperial) {
    engine::PlayerPrefs::SetInt(PrefKeys::UseImperialUnits, imperial ? 1 : 0);
}

std::string UnitsDisplay::Temperature(int celsius, bool imperial) {
    // The whole-number division drops the fraction: 26 gives 234 / 5 = 46, so the label reads
    // 78°F.
    return imperial ? std::to_string(Fahrenheit(celsius)) + "°F" : std::to_string(celsius) + "°C";
}

std::string UnitsDisplay::Capacity(int litres, bool imperial) {
    if (!imperial) return std::to_string(litres) + "L";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(Gallons(static_cast<float>(litres))));
    return std::string(buf) + "Gal";
}

}  // namespace game
