#pragma once
// On devices that work by themselves once they stand in a tank (filters, heaters): when it starts
// and its placed item is in its correct place, it raises eventWhenEnabled 0.1 s later, so a bought
// or loaded device switches itself on (a heater's event is its StartGiveTemperature).
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class InspectItem;

class EnableInspectorAction : public engine::Component {
public:
    static constexpr float SwitchOnDelay = 0.1f;

    engine::Action<> eventWhenEnabled;
    engine::Ref<game::InspectItem> inspectItem;
    engine::Ref<engine::AudioSource> audioSource;

    EnableInspectorAction();
    void Start() override;

    // A named game sound on the device's own source.
    void PlaySound(std::string_view soundName);
    // The device's use toggle has no effect in this game.
    void EnableUseToggle() {}
    void DisableUseToggle() {}
    game::InspectItem* GetInspectItem() const { return inspectItem.get(); }
};

}  // namespace game
