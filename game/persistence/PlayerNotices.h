#pragma once
// Messages the player must read on screen, not only in the log: a damaged save and where its
// original is kept, damaged game data, a store that cannot be written. Whoever finds the problem
// posts the text (already in the player's language); the notice banner of the screens shows what
// is pending. Main thread only.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PlayerNotices {
public:
    static void Post(std::string text);
    // The notices not yet shown, oldest first; taking them empties the list.
    static std::vector<std::string> Take();
    static const std::vector<std::string>& Pending();
    // Every notice posted since start (tests, tools).
    static const std::vector<std::string>& All();

    // The text of `key` in the player's language with {0}, {1}, ... replaced by `args`.
    static std::string Text(std::string_view key, std::initializer_list<std::string> args = {});
};

}  // namespace game
