/*
 * Keeps the owned flags and scene objects in static maps, so they belong to no single component,
 * and mirrors the owned names into one preference string. Awake fills the flags from that string.
 * Start may then replace both maps with the kept ones, which is why it reads the string again. A
 * few frames later a coroutine clears the flag of each owned tool whose scene object has gone.
 */
#include "game/interaction/ListOfItemBought.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/interaction/HandTool.h"
#include "game/session/PrefKeys.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

std::map<std::string, bool> ListOfItemBought::itemsDictionary;
std::map<std::string, engine::Ref<engine::GameObject>> ListOfItemBought::boughtObjectList;

namespace {
// Leaves the flags empty, which is what makes the next GiveTool, LoadOwnedTools or Awake build the
// keys again.
engine::StaticReset g_reset([] {
    ListOfItemBought::itemsDictionary.clear();
    ListOfItemBought::boughtObjectList.clear();
    ListOfItemBought::OnToolsChanged().Clear();
});

// The registry keys, the shop's tools among them, all unowned.
void MakeDictionary() {
    // try_emplace leaves an existing entry alone, so a name that both loops supply is entered once
    // and keeps its flag.
    for (const char* tool : {"Fish net", "Scraper", "Shovel", "Sponge", "Mop", "Painting roll", "Hammer", "Axe"}) {
        ListOfItemBought::itemsDictionary.try_emplace(tool, false);
    }
    for (const HandToolInfo& tool : HandTools::All())
        ListOfItemBought::itemsDictionary.try_emplace(std::string(tool.registryName), false);
}

// Joins the owned names in the map's sorted order: with just Mop and Axe owned it stores
// "Axe|Mop". A registry name must therefore not contain '|'.
void SaveOwned() {
    std::string joined;
    for (const auto& [name, owned] : ListOfItemBought::itemsDictionary) {
        if (!owned) continue;
        if (!joined.empty()) joined += '|';
        joined += name;
    }
    engine::PlayerPrefs::SetString(PrefKeys::OwnedTools, joined);
}
}  // namespace

engine::Action<>& ListOfItemBought::OnToolsChanged() {
    static engine::Action<> changed;
    return changed;
}

// Pass a registry key: operator[] adds any other name too, but a freshly built registry would skip
// it on load. The flag is set before SaveOwned, which reads the map, and listeners run last so
// they see the finished state.
void ListOfItemBought::GiveTool(const std::string& toolName) {
    if (itemsDictionary.empty()) MakeDictionary();
    itemsDictionary[toolName] = true;
    SaveOwned();
    OnToolsChanged().Invoke();
}

// Only turns flags on; a tool absent from the preference keeps the flag it had.
void ListOfItemBought::LoadOwnedTools() {
    if (itemsDictionary.empty()) MakeDictionary();
    const std::string kept = engine::PlayerPrefs::GetString(PrefKeys::OwnedTools, "");
    size_t from = 0;
    // For "Axe|Mop" the first pass finds the bar at 3, takes "Axe" and moves to 4; the second
    // finds no bar, takes "Mop" and stops. Empty pieces, as after a trailing bar, are passed over
    // without a warning.
    while (from <= kept.size() && !kept.empty()) {
        const size_t bar = kept.find('|', from);
        const std::string name = kept.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        if (itemsDictionary.contains(name)) {
            itemsDictionary[name] = true;
        } else if (!name.empty()) {
            engine::Log::Warning("Skipping the unknown tool '" + name + "' in " + PrefKeys::OwnedTools);
        }
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    OnToolsChanged().Invoke();
}

void ListOfItemBought::Awake() {
    boughtObjectList.clear();
    if (itemsDictionary.empty()) MakeDictionary();
    LoadOwnedTools();
}

void ListOfItemBought::Start() {
    if (SavedValueBetweenScenes* kept = SavedValueBetweenScenes::Instance.get()) {
        if (!kept->boughtObjectList.empty() && !kept->boughtPhysicalObjectList.empty()) {
            SetNextLevelCurrentBoughtItemList(kept->boughtObjectList, kept->boughtPhysicalObjectList);
            LoadOwnedTools();  // what the shop sold stays owned whatever the kept maps say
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

// A tool counts as lost only if boughtObjectList has an entry for it and that reference is empty.
// A tool without an entry, such as one just given by GiveTool, keeps its flag.
engine::Routine ListOfItemBought::ForgetLostTools() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    for (const auto& [name, owned] : itemsDictionary) {
        auto it = boughtObjectList.find(name);
        if (owned && it != boughtObjectList.end() && !it->second) StartCoroutine(ForgetLater(name));
    }
}

// Takes the name by value because the coroutine resumes after the loop that started it has ended.
// Only the flag in memory changes; the preference is not written.
engine::Routine ListOfItemBought::ForgetLater(std::string name) {
    co_await engine::NextFrame();
    itemsDictionary[name] = false;
}

}  // namespace game
