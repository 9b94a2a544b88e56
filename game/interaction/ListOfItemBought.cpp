#include "game/interaction/ListOfItemBought.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

std::map<std::string, bool> ListOfItemBought::itemsDictionary;
std::map<std::string, engine::Ref<engine::GameObject>> ListOfItemBought::boughtObjectList;

namespace {
engine::StaticReset g_reset([] {
    ListOfItemBought::itemsDictionary.clear();
    ListOfItemBought::boughtObjectList.clear();
});
}

void ListOfItemBought::Awake() {
    boughtObjectList.clear();
    if (itemsDictionary.empty()) {
        for (const char* tool : {"Fish net", "Scraper", "Shovel", "Sponge", "Mop", "Painting roll", "Hammer", "Axe"}) {
            itemsDictionary[tool] = false;
        }
    }
}

void ListOfItemBought::Start() {
    if (SavedValueBetweenScenes* kept = SavedValueBetweenScenes::Instance.get()) {
        if (!kept->boughtObjectList.empty() && !kept->boughtPhysicalObjectList.empty()) {
            SetNextLevelCurrentBoughtItemList(kept->boughtObjectList, kept->boughtPhysicalObjectList);
        }
    }
    StartCoroutine(ForgetLostTools());
}

bool ListOfItemBought::CheckItemIsBought(const std::string& itemNameToCheck) {
    auto it = itemsDictionary.find(itemNameToCheck);
    if (it == itemsDictionary.end()) {
        engine::Log::Warning("No tool named " + itemNameToCheck);
        return false;
    }
    return it->second;
}

void ListOfItemBought::SetNextLevelCurrentBoughtItemList(
    const std::map<std::string, bool>& itemsBoughtDictionary,
    const std::map<std::string, engine::Ref<engine::GameObject>>& itemsPhysicalBoughtDirectory) {
    itemsDictionary = itemsBoughtDictionary;
    boughtObjectList = itemsPhysicalBoughtDirectory;
}

engine::Routine ListOfItemBought::ForgetLostTools() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    for (const auto& [name, owned] : itemsDictionary) {
        auto it = boughtObjectList.find(name);
        if (owned && it != boughtObjectList.end() && !it->second) StartCoroutine(ForgetLater(name));
    }
}

engine::Routine ListOfItemBought::ForgetLater(std::string name) {
    co_await engine::NextFrame();
    itemsDictionary[name] = false;
}

}  // namespace game
