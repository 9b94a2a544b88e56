#pragma once
// Texts with numbers in them, in the player's language: "{0}" and "{1}" filled in, the plural form
// a count takes, and spans of time as the needs panel says them ("2 h 10 min").
//
// A counted term has one key per form: "<key>.one", "<key>.few" and "<key>.many". English uses
// "one" for 1 and "many" for every other count; Polish uses "one" for 1, "few" for counts ending in
// 2, 3 or 4 (but not 12, 13 or 14) and "many" for the rest. Every table carries all three forms, so
// every key is in every language.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CountedTexts {
public:
    // "one", "few" or "many" for `count` in `language` ("English", "Polish", ...).
    static std::string_view Form(std::string_view language, long long count);
    // The text of `<key>.<form>` in the current language with "{0}" replaced by the count.
    static std::string Get(std::string_view key, long long count);
    // Every "{i}" in `text` replaced by args[i].
    static std::string Fill(std::string text, const std::vector<std::string>& args);
    // Whole minutes and hours ("2 h 10 min", "45 min", "1 d 3 h"); under a minute, seconds ("30 s").
    // Counted down: 59.5 s is "59 s", and anything left shows at least "1 s".
    static std::string Duration(float seconds);
    // The invariant form of a number: "." and no more digits than the value needs (0.75, 3, 1.25).
    static std::string Number(float value);
};

}  // namespace game
