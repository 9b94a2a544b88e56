#pragma once
// The needs panel beside the inspector: each of the inspected creature's conditions, met or not,
// each unmet one with what fixes it in the player's words ("add 2 plants", "set the heater between
// 22 and 26 °C"), and on an unmet fatal one the time the creature has left if nothing changes
// ("dies in 2 h 10 min"), from the same countdown the life step runs. Refreshed four times a second.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/creatures/CreatureNeeds.h"
#include "game/data/NutritionType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class InspectorGuiManager;

class CreatureNeedsPanel : public engine::Component {
public:
    struct Row {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> mark;  // a tick on green or a cross on amber/red
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> value;
        engine::Ref<engine::Text> fix;
    };
    static constexpr float RefreshSeconds = 0.25f;

    engine::Ref<game::InspectorGuiManager> inspectorGuiManager;
    engine::Ref<engine::Text> summary;  // all met, or dead
    std::vector<Row> rows;              // one per condition of a fish (a plant uses the first)
    // Called after a refresh changed which rows show (the builder fits the panel's height).
    std::function<void()> onLayoutChanged;

    void Update() override;
    void Refresh();

    // What the panel says, each on its own.
    static std::string Name(CreatureNeed::Kind kind);
    static std::string Value(const CreatureNeed& need);
    // Empty for a met need.
    static std::string Fix(const CreatureNeed& need, NutritionType diet);
    static std::string DiesIn(float seconds);

private:
    float sinceRefresh_ = RefreshSeconds;
    size_t shownRows_ = 0;
    bool shownFixes_[8] = {};
};

}  // namespace game
