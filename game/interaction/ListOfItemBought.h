#pragma once
// The registry of owned hand tools (tool name -> owned flag, and -> its scene object), kept across
// scene loads by the scene-surviving values. A tool whose object has gone is no longer owned.
// Tools bought in the shop (GiveTool) are also kept in the preference "OwnedTools", which every new
// registry reads back, so they stay the player's across restarts.
#include <map>
#include <string>

#include "engine/core/Action.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ListOfItemBought : public engine::Component {
public:
    static std::map<std::string, bool> itemsDictionary;
    static std::map<std::string, engine::Ref<engine::GameObject>> boughtObjectList;

    void Awake() override;
    void Start() override;

    // The owned flag of a tool; false (and a warning) for a name that is not a tool.
    static bool CheckItemIsBought(const std::string& itemNameToCheck);
    // Marks a tool owned, keeps it in the preference and tells OnToolsChanged.
    static void GiveTool(const std::string& toolName);
    // The tools the preference names become owned (unknown names are skipped with a warning).
    static void LoadOwnedTools();
    // Called after any change of the owned flags made through GiveTool or LoadOwnedTools.
    static engine::Action<>& OnToolsChanged();

    static void SetNextLevelCurrentBoughtItemList(const std::map<std::string, bool>& itemsBoughtDictionary,
                                                  const std::map<std::string, engine::Ref<engine::GameObject>>& itemsPhysicalBoughtDirectory);

private:
    engine::Routine ForgetLostTools();
    engine::Routine ForgetLater(std::string name);
};

}  // namespace game
