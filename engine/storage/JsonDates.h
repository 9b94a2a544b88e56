#pragma once
// Date text as the save document stores it: a JSON string literal, quotes included, which the
// document then keeps as an ordinary string field.
//
//   save-time form  "2025-03-07T9:05:03.042Z"   hour without leading zero, exactly three digits of
//                                               milliseconds (truncated), always "Z"
//   record form     "2025-03-07T09:05:03.042Z"  two-digit hour; the fraction only when there is
//                                               one, up to seven digits with trailing zeros removed;
//                                               "Z", except the smallest date, written
//                                               "0001-01-01T00:00:00" (it means "no date set")
//
// All dates are UTC.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace engine {

std::string WriteSaveTimeDate(DateTime date);
std::string WriteRecordDate(DateTime date);

// Reads either form back, with or without the surrounding quotes: yyyy-MM-ddTH[H]:mm:ss, an
// optional fraction of one to seven digits (more are cut to seven), then "Z", nothing, or an
// offset +hh:mm / -hh:mm (converted to UTC). Impossible dates and times (month 13, 30 February,
// hour 24, minute or second 60) and anything else give nullopt. Never throws.
std::optional<DateTime> ParseDate(std::string_view text);
bool TryParseDate(std::string_view text, DateTime& out);

}  // namespace engine
