/*
 * Converts key codes to and from text with a name table generated from the same AQ_KEYCODES list
 * as the enum, so an enum value is also its table index.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string_view>

namespace engine {

namespace {
constexpr std::array<std::string_view, kKeyCodeCount> kNames{
#define AQ_KEYCODE_NAME(name) std::string_view(#name),
    AQ_KEYCODES(AQ_KEYCODE_NAME)
#undef AQ_KEYCODE_NAME
};

struct Alias {
    std::string_view name;
    KeyCode key;
};
constexpr std::array<Alias, 4> kAliases{{
    {"LeftApple", KeyCode::LeftCommand},
    {"RightApple", KeyCode::RightCommand},
    {"LeftMeta", KeyCode::LeftCommand},
    {"RightMeta", KeyCode::RightCommand},
}};
}  // namespace

// Canonical names are tried before aliases. "LeftApple" gives LeftCommand, which KeyCodeName turns
// back into "LeftCommand"; the text "None" gives KeyCode::None, not an empty result.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<KeyCode>(i);
    }
    for (const Alias& a : kAliases) {
        if (a.name == name) return a.key;
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    return (i >= 0 && i < kKeyCodeCount) ? kNames[static_cast<size_t>(i)] : kNames[0];
}

KeyCode MouseButtonKey(int button) {
    if (button < 0 || button > 6) return KeyCode::None;
    // Needs Mouse0 to Mouse6 to stay adjacent and in order in AQ_KEYCODES.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace engine
