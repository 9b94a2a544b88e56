#pragma once
// The control tip under the shop button: how to place a chosen object, or how to stop cleaning the
// glass while that is on.
#include "engine/core/Component.h"
#include "engine/core/GameEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Variable.h"

namespace engine {
class Text;
}

namespace game {

class ItemInstance;

class GUIControlTips : public engine::Component {
public:
    game::ItemInstance* _currentItem = nullptr;
    game::ItemInstance* _currentyEquippedItem = nullptr;
    engine::StringVariable* _placeObjectTip = nullptr;
    engine::StringVariable* _rotateObjectTip = nullptr;
    engine::StringVariable* _scaleObjectTip = nullptr;
    engine::GameEvent* _onGlassCleaningStarted = nullptr;
    engine::GameEvent* _onGlassCleaningStopped = nullptr;
    engine::GameEvent* _onGlassCleaningEnded = nullptr;
    engine::StringVariable* _stopCleaningGlassStringVariable = nullptr;
    engine::Ref<engine::Text> _text;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetText(const std::string& text);
    void OnEquippedChanged();
    int _started = 0, _stopped = 0, _ended = 0, _equipped = 0;
};

}  // namespace game
