#pragma once
// The inspector's lamp options: the lamp being inspected (currentLight), the button that shows its
// colour's name, and the list of colours to pick from. Nothing here chooses the lamp: a lamp object
// makes itself the inspected lamp when it is inspected (LampInspect), and the options shown follow.
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"

namespace engine {
class GameObject;
class Light;
class Text;
}  // namespace engine

namespace game {

class SetColorManager : public engine::Component {
public:
    static inline engine::Ref<engine::Light> currentLight;

    engine::Ref<engine::GameObject> dropDown;  // the colour list
    engine::Ref<engine::Text> activeColorText;

    // Makes `light` the inspected lamp; the shown options follow it.
    static void setCurrentLightInspect(engine::Light* light);
    // Raised when the inspected lamp changes.
    static engine::Action<>& CurrentLightChanged();

    // Shows the colour list.
    void EnableDropDownList();
    // Shows the colour list when hidden, hides it when shown (the colour button).
    void ToggleDropDownList();

    void OnEnable() override;
    void OnDisable() override;

private:
    // The label: the inspected lamp's colour name, translated.
    void ShowCurrentColorName();
};

inline engine::StaticReset g_setColorManagerReset([] { SetColorManager::currentLight = nullptr; });

}  // namespace game
