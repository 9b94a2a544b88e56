#pragma once
// The version of the game written into crash reports and shown nowhere else yet.
namespace game {
inline constexpr const char* GameVersion = "0.9.0";
}
