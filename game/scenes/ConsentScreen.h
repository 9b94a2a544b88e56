#pragma once
// Builds the consent screen of "GlobalScene" over the title: the water backdrop, the consent panel
// (what the game records, the privacy-policy link, the age switch, the accept button) and the
// maintenance notice, driven by a ConsentManager that lets the given start menu go.
namespace engine {
class GameObject;
}

namespace game {

class ConsentManager;

class ConsentScreen {
public:
    static constexpr int SortingOrder = 700;
    static ConsentManager* Build(engine::GameObject* startOfGameMenu);
};

}  // namespace game
