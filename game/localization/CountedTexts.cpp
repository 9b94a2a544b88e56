/*
 * Builds texts around numbers. Get adds the count's plural form to the key, looks the text up and
 * lets Fill insert the number; Duration joins at most two units through the same lookup. Number
 * uses no table.
 */
#include "game/localization/CountedTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/localization/LocalizedTexts.h"

namespace game {

std::string_view CountedTexts::Form(std::string_view language, long long count) {
    const long long n = count < 0 ? -count : count;
    if (n == 1) return "one";
    if (language == "Polish") {
        // 22 has last 2 and lastTwo 22, so it is "few"; 12 also has last 2, but lastTwo 12 makes
        // it "many".
        const long long last = n % 10, lastTwo = n % 100;
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "few";
    }
    return "many";
}

std::string CountedTexts::Fill(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted text, so an argument containing its own mark
        // cannot make the loop endless.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

std::string CountedTexts::Get(std::string_view key, long long count) {
    const std::string full = std::string(key) + "." + std::string(Form(LocalizedTexts::CurrentLanguage(), count));
    return Fill(LocalizedTexts::Get(full), {std::to_string(count)});
}

std::string CountedTexts::Duration(float seconds) {
    const long long total = seconds <= 0.0f ? 0 : std::max(1LL, static_cast<long long>(std::floor(seconds)));
    // 90061 s gives 1 day, 25 % 24 = 1 hour and 1501 % 60 = 1 minute; with days present the
    // minutes are not shown.
    const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60;
    auto unit = [](const char* key, long long n) { return Fill(LocalizedTexts::Get(key), {std::to_string(n)}); };
    if (days > 0) return hours > 0 ? unit("TimeDays", days) + " " + unit("TimeHours", hours) : unit("TimeDays", days);
    if (hours > 0)
        return minutes > 0 ? unit("TimeHours", hours) + " " + unit("TimeMinutes", minutes) : unit("TimeHours", hours);
    if (minutes > 0) return unit("TimeMinutes", minutes);
    return unit("TimeSeconds", total);
}

}  // namespace game

namespace game {

std::string CountedTexts::Number(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace game
