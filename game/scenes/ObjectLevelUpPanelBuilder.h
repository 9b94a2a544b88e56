#pragma once
// Builds the creature level-up panel on its own canvas over the inspector (the room dimmed behind
// it): a title, the creature's three stages as growing pictures with their names, the one being
// reached bright and the others faded, the experience it pays, and the plain and rewarded-video
// claim buttons. Hidden until the inspector hands a creature over.
namespace game {

class ObjectLevelUpPanel;

class ObjectLevelUpPanelBuilder {
public:
    static constexpr int SortingOrder = 650;  // over the inspector, under the player level-up panel

    static ObjectLevelUpPanel* Build();
};

}  // namespace game
