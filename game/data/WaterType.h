#pragma once
// Water type is a one-letter string on items, fish and tanks: "F" fresh, "S" salt, or empty.
#include <string_view>

namespace game::WaterType {

inline constexpr std::string_view Fresh = "F";
inline constexpr std::string_view Salt = "S";

inline bool IsValid(std::string_view w) { return w.empty() || w == Fresh || w == Salt; }

}  // namespace game::WaterType
