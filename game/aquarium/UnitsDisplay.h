#pragma once
// How temperatures and capacities read on screen. Rules keep whole degrees Celsius and litres; with
// the imperial-units flag of the aquarium editor manager on, labels show degrees Fahrenheit
// (°C × 9 / 5 + 32 in whole numbers, truncating) and gallons (litres ÷ 3.785) instead. The flag is
// the player's choice kept under "UseImperialUnits", so it holds across starts.
#include <string>

namespace game {

class UnitsDisplay {
public:
    static constexpr float LitresPerGallon = 3.785f;

    // The flag of the scene's aquarium editor manager; without one, the stored choice.
    static bool Imperial();
    // The stored choice ("UseImperialUnits" = 1).
    static bool StoredImperial();
    static void StoreImperial(bool imperial);

    static int Fahrenheit(int celsius) { return celsius * 9 / 5 + 32; }
    static float Gallons(float litres) { return litres / LitresPerGallon; }

    // "25°C" or "77°F".
    static std::string Temperature(int celsius, bool imperial);
    static std::string Temperature(int celsius) { return Temperature(celsius, Imperial()); }
    // "100L" or "26.4Gal" (one decimal for gallons).
    static std::string Capacity(int litres, bool imperial);
    static std::string Capacity(int litres) { return Capacity(litres, Imperial()); }
};

}  // namespace game
