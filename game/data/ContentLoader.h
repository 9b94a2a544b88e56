#pragma once
// Reads the content folder into a GameData. Internal to the data library: use GameData::Load.
//
// Layout (paths relative to the content folder):
//   tanks.json             tank sizes, in aquariumId order
//   items/*.json           catalogue items, files in name order
//   species/fish.json      fish species; a species' idNumber is its index in the list
//   species/plants.json    plant species
//   save_ids.json          the save-identifier catalogue (append only; see save_ids.lock)
//   player_levels.json     player level thresholds, experience per action, unlocks and rewards
//   info_bubbles.json      the info bubbles' background, and a colour and an icon per bubble type
//   texts/<code>.json      one text table per language
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/GameData.h"
#include "game/data/JsonFields.h"

namespace game {

class ContentLoader {
public:
    ContentLoader(GameData& data, std::filesystem::path dir) : data_(data), dir_(std::move(dir)) {}

    void LoadAll(bool logProblems);

private:
    // Parses a whole file; nullopt (with a problem) when missing or not JSON.
    std::optional<nlohmann::json> ReadFile(const std::filesystem::path& path, bool required);
    void Problem(const std::filesystem::path& path, const std::string& message);

    void LoadTanks();
    void LoadItems();
    void LoadItemFile(const std::filesystem::path& path);
    void LoadItem(const nlohmann::json& entry, const std::string& file, size_t index);
    void LoadFish();
    void LoadPlants();
    bool LoadLevelTable(JsonFields& fields, std::vector<LevelUpData>& rows);
    void LoadSaveIds();
    void LoadPlayerLevels();
    void LoadInfoBubbles();
    void LoadTexts();

    // Resolves an item id; reports and returns nullptr when unknown.
    Item* ResolveItem(JsonFields& fields, const std::string& id, const char* role);
    std::vector<CurrencyReward> ReadRewards(JsonFields& fields, std::string_view name);

    GameData& data_;
    std::filesystem::path dir_;
};

}  // namespace game
