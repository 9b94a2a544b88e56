#pragma once
// Binds a toggle to a boolean variable: the toggle shows the variable, and flipping it sets the
// variable and raises an event.
#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/GameEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Variable.h"

namespace game {

class GUIBooleanSetter : public engine::Component {
public:
    // The toggle's state and its change listener, as the settings screen's toggle gives them.
    std::function<void(bool)> setToggleWithoutNotify;
    engine::Action<bool>* onToggleChanged = nullptr;
    engine::GameEvent* _onBooleanValueChange = nullptr;
    engine::BooleanVariable* _booleanVariable = nullptr;

    void OnEnable() override;
    void OnToggleValueChanged(bool value);
};

}  // namespace game
