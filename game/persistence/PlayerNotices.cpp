/*
 * Keeps the player's notices in two lists, one waiting to be shown and one holding the full
 * record, and builds notice texts from localized templates.
 */
#include "game/persistence/PlayerNotices.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

namespace {

struct Notices {
    std::vector<std::string> pending;
    std::vector<std::string> all;
};

Notices& State() {
    static Notices notices;
    return notices;
}

const engine::StaticReset g_reset([] { State() = {}; });

}  // namespace

void PlayerNotices::Post(std::string text) {
    engine::Log::Warning("Shown to the player: " + text);
    // Copied here first because the next line moves the text away; the other order would store a
    // moved-from string in the full list.
    State().all.push_back(text);
    State().pending.push_back(std::move(text));
}

std::vector<std::string> PlayerNotices::Take() {
    std::vector<std::string> out;
    out.swap(State().pending);
    return out;
}

const std::vector<std::string>& PlayerNotices::Pending() { return State().pending; }

const std::vector<std::string>& PlayerNotices::All() { return State().all; }

std::string PlayerNotices::Text(std::string_view key, std::initializer_list<std::string> args) {
    std::string text = LocalizedTexts::Get(key);
    size_t n = 0;
    for (const std::string& arg : args) {
        // Arguments match by position, the first being {0}; a mark without an argument stays in
        // the text.
        const std::string mark = "{" + std::to_string(n++) + "}";
        // Replace from left to right, never inside text already put in (an argument may hold braces).
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arg.size())) {
            text.replace(at, mark.size(), arg);
        }
    }
    return text;
}

}  // namespace game
