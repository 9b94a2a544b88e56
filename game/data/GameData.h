#pragma once
// The game's read-only data, loaded once from the content folder: catalogue items, tank sizes,
// fish and plant species, the save-identifier catalogue, the player level table and the texts.
// Everything is owned here and referred to by pointer or id; nothing is copied.
//
//   game::GameData& data = game::GameData::Shared();          // content of AQ_CONTENT_DIR
//   game::Item* heater = data.FindItem("heater");              // by content id
//   game::Item* tetra = data.FindItemByName("FishNameNeonTetra"); // by name key
//   game::FishScriptable* fish = data.FindFish(2);             // by species number
//   int saveId = data.GetSaveId(heater);                       // index in the save catalogue
//
// A broken file is reported with its path (engine::Log::Error) and loading carries on with what
// could be read; Problems() lists every report.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/AllFishScriptables.h"
#include "game/data/AllPlantScriptables.h"
#include "game/data/AquariumPlaceableItem.h"
#include "game/data/AquariumSO.h"
#include "game/data/ContentProblem.h"
#include "game/data/FishFoodPlaceableItem.h"
#include "game/data/FishPlaceableItem.h"
#include "game/data/FishScriptable.h"
#include "game/data/InfoBubblesSystemSO.h"
#include "game/data/Inventory.h"
#include "game/data/Item.h"
#include "game/data/PlaceableItem.h"
#include "game/data/PlantPlaceableItem.h"
#include "game/data/PlantScriptable.h"
#include "game/data/PlayerLevelTable.h"
#include "game/data/SaveIdEntry.h"
#include "game/data/TextTable.h"

namespace game {

class GameData {
public:
    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Reads every content file under `contentDir`. Never fails: problems are logged as errors
    // (unless `logProblems` is false, for tools that print their own report), kept in Problems(),
    // and the rest still loads. Species lists are initialised (level totals, number map) before
    // this returns.
    static std::unique_ptr<GameData> Load(const std::filesystem::path& contentDir, bool logProblems = true);

    // The AQ_CONTENT_DIR environment variable, else the folder the build was configured with.
    static std::filesystem::path DefaultContentDir();

    // The process-wide instance; loaded from DefaultContentDir() on first use. Tests reset it.
    static GameData& Shared();
    static void SetShared(std::unique_ptr<GameData> data);

    const std::filesystem::path& ContentDir() const { return contentDir_; }
    const std::vector<ContentProblem>& Problems() const { return problems_; }

    // Catalogue items: files of content/items in name order, items in file order.
    const std::vector<Item*>& Items() const { return itemList_; }
    Item* FindItem(std::string_view id) const;
    // The first item whose name key is `nameKey`.
    Item* FindItemByName(std::string_view nameKey) const;
    template <class T>
    T* FindItemAs(std::string_view id) const {
        return dynamic_cast<T*>(FindItem(id));
    }

    // Tank sizes in aquariumId order (aquariumId equals the index of the tank template).
    const std::vector<AquariumSO*>& AquariumSizes() const { return aquariumSizes_; }
    AquariumSO* FindAquariumSO(int aquariumId) const;
    // The catalogue tank carrying that size.
    AquariumPlaceableItem* FindTankItem(int aquariumId) const;

    AllFishScriptables& AllFish() { return allFish_; }
    const AllFishScriptables& AllFish() const { return allFish_; }
    AllPlantScriptables& AllPlants() { return allPlants_; }
    const AllPlantScriptables& AllPlants() const { return allPlants_; }
    // By species number.
    FishScriptable* FindFish(int idNumber) const { return allFish_.Find(idNumber); }
    FishScriptable* FindFishByItem(const Item* item) const;
    PlantScriptable* FindPlantByItem(const Item* item) const;

    // The save-identifier catalogue: an item's index is its save identifier. Retired slots
    // are nullptr.
    Inventory& SaveIdCatalogue() { return saveIds_; }
    const Inventory& SaveIdCatalogue() const { return saveIds_; }
    const std::vector<SaveIdEntry>& SaveIdEntries() const { return saveIdEntries_; }
    int GetSaveId(const Item* item) const { return saveIds_.IndexOf(item); }
    Item* GetItemBySaveId(int saveId) const { return saveIds_.At(saveId); }

    const PlayerLevelTable& PlayerLevels() const { return playerLevels_; }
    // The look of the info bubbles (content/info_bubbles.json).
    const InfoBubblesSystemSO& InfoBubbles() const { return infoBubbles_; }
    const std::vector<TextTable>& TextTables() const { return textTables_; }
    const TextTable* FindTextTable(std::string_view codeOrLanguage) const;

private:
    friend class ContentLoader;

    std::filesystem::path contentDir_;
    std::vector<ContentProblem> problems_;

    std::vector<std::unique_ptr<Item>> items_;
    std::vector<Item*> itemList_;
    std::unordered_map<std::string, Item*> itemsById_;

    std::vector<std::unique_ptr<AquariumSO>> aquariumStore_;
    std::vector<AquariumSO*> aquariumSizes_;

    std::vector<std::unique_ptr<FishScriptable>> fishStore_;
    std::vector<std::unique_ptr<PlantScriptable>> plantStore_;
    AllFishScriptables allFish_;
    AllPlantScriptables allPlants_;

    Inventory saveIds_{"SaveIdCatalogue"};
    std::vector<SaveIdEntry> saveIdEntries_;

    PlayerLevelTable playerLevels_;
    InfoBubblesSystemSO infoBubbles_;
    std::vector<TextTable> textTables_;
};

}  // namespace game
