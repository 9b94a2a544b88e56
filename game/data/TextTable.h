#pragma once
// One language's texts (content/texts/<code>.json): term key -> text.
#include <map>
#include <string>

namespace game {

struct TextTable {
    std::string language;  // name as the settings list shows it: "English", "Polish"
    std::string code;      // file name without extension: "en", "pl"
    std::map<std::string, std::string, std::less<>> terms;

    const std::string* Find(std::string_view key) const {
        auto it = terms.find(key);
        return it == terms.end() ? nullptr : &it->second;
    }
};

}  // namespace game
