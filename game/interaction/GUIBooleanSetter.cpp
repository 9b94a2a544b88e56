#include "game/interaction/GUIBooleanSetter.h"

namespace game {

void GUIBooleanSetter::OnEnable() {
    if (_booleanVariable && setToggleWithoutNotify) setToggleWithoutNotify(_booleanVariable->Value());
    // Each enabling adds one more listener, as the toggle binder always has.
    if (onToggleChanged) {
        engine::Ref<GUIBooleanSetter> self = this;
        onToggleChanged->Add([self](bool v) {
            if (self) self->OnToggleValueChanged(v);
        });
    }
}

void GUIBooleanSetter::OnToggleValueChanged(bool value) {
    if (_booleanVariable) _booleanVariable->SetValue(value);
    if (_onBooleanValueChange) _onBooleanValueChange->Raise();
}

}  // namespace game
