/*
 * Holds the process-wide content catalogue, loads it on first use and answers lookups into it.
 * Load hands an empty GameData to ContentLoader, a friend class that can fill its private
 * containers, and the finders then search them without changing anything. Apart from the id lookup
 * they are linear scans in which the first match wins and a miss gives nullptr. Returned pointers
 * refer to objects the instance owns, so they must not be kept across SetShared or a reset.
 */
#include "game/data/GameData.h"

#include <cstdlib>

#include "engine/core/Statics.h"
#include "game/data/ContentLoader.h"

#ifndef AQ_CONTENT_DIR
// Fallback when the build defines no folder: a relative path, resolved against the working
// directory.
#define AQ_CONTENT_DIR "content"
#endif

namespace game {

namespace {
std::unique_ptr<GameData>& SharedSlot() {
    // A function-local static is built on first call, so code running during static initialisation
    // can use it too.
    static std::unique_ptr<GameData> shared;
    return shared;
}
// Tests start each case with freshly loaded data (RequiredLevel is written at run time).
engine::StaticReset resetShared([] { SharedSlot().reset(); });
}  // namespace

GameData::GameData() = default;
GameData::~GameData() = default;

std::unique_ptr<GameData> GameData::Load(const std::filesystem::path& contentDir, bool logProblems) {
    auto data = std::make_unique<GameData>();
    ContentLoader(*data, contentDir).LoadAll(logProblems);
    return data;
}

std::filesystem::path GameData::DefaultContentDir() {
    const char* env = std::getenv("AQ_CONTENT_DIR");
    // A variable that is set but empty counts as unset.
    if (env && *env) return env;
    return AQ_CONTENT_DIR;
}

GameData& GameData::Shared() {
    auto& slot = SharedSlot();
    // Installing an instance through SetShared beforehand avoids this load; after a reset the next
    // call loads again.
    if (!slot) slot = Load(DefaultContentDir());
    return *slot;
}

void GameData::SetShared(std::unique_ptr<GameData> data) { SharedSlot() = std::move(data); }

Item* GameData::FindItem(std::string_view id) const {
    auto it = itemsById_.find(std::string(id));
    return it == itemsById_.end() ? nullptr : it->second;
}

Item* GameData::FindItemByName(std::string_view nameKey) const {
    for (Item* item : itemList_)
        if (item->Name() == nameKey) return item;
    return nullptr;
}

AquariumSO* GameData::FindAquariumSO(int aquariumId) const {
    for (AquariumSO* size : aquariumSizes_)
        if (size->aquariumId == aquariumId) return size;
    return nullptr;
}

AquariumPlaceableItem* GameData::FindTankItem(int aquariumId) const {
    for (Item* item : itemList_)
        if (auto* tank = dynamic_cast<AquariumPlaceableItem*>(item))
            if (tank->AquariumSO() && tank->AquariumSO()->aquariumId == aquariumId) return tank;
    return nullptr;
}

FishScriptable* GameData::FindFishByItem(const Item* item) const {
    // Without this check a null item would match the first species that has no catalogue item.
    if (!item) return nullptr;
    for (FishScriptable* fish : allFish_.allFishScriptables)
        if (fish->FishPlaceableItem() == item) return fish;
    return nullptr;
}

PlantScriptable* GameData::FindPlantByItem(const Item* item) const {
    // Casting a null pointer yields null, so a null item and a non-plant item both end as nullptr.
    auto* plant = dynamic_cast<const PlantPlaceableItem*>(item);
    return plant ? plant->PlantScriptable() : nullptr;
}

const TextTable* GameData::FindTextTable(std::string_view codeOrLanguage) const {
    for (const TextTable& t : textTables_)
        if (t.code == codeOrLanguage || t.language == codeOrLanguage) return &t;
    return nullptr;
}

}  // namespace game
