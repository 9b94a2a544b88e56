#pragma once
// The inspection component of everything a tap can inspect: placed items (next to their GrabItem)
// and fish (next to their SchoolChild). It holds what the inspector shows of the object and which
// option panels apply; the inspector itself (InspectorHost) fills the window.
//
// Option panels by index: 0 heater temperature, 1 water type and diet, 2 fish statistics,
// 3 plant statistics, 4 a lamp's colour and power, 5 creature level and satisfaction. A heater
// shows 0, every object with the water-type flag 1, a lamp 4, a fish 2 and 5, a plant 3 and 5.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"

namespace game {

class GrabItem;
class SchoolChild;
class TankController;

class InspectItem : public engine::Component {
public:
    static constexpr int TemperaturePanel = 0;
    static constexpr int WaterTypePanel = 1;
    static constexpr int FishStatisticsPanel = 2;
    static constexpr int PlantStatisticsPanel = 3;
    static constexpr int LampPanel = 4;
    static constexpr int LevelPanel = 5;
    static constexpr int PanelCount = 6;

    // True while some inspector is open (read by the shop, glass cleaning and pause).
    inline static bool isNowInspectorOpen = false;

    bool temperatureOption = false;      // a heater: shows the temperature panel
    bool waterType = true;               // shows the water-type panel
    bool lampOption = false;             // a lamp: shows the lamp panel (set by its LampInspect)
    std::string checkObjectDescription;  // text key of the description
    // Name of an object that is neither a placed item nor a fish; for a fish, the name the player gave.
    std::string objectNoGrabName;
    engine::Ref<engine::Component> schoolChild;  // the sibling fish (creatures area), or none
    engine::Ref<game::GrabItem> grabItem;        // the sibling placed item, or none
    int32_t itemPrice = 0;
    std::string waterTypeValue;                  // "F" or "S"
    int32_t requiredAquariumCapacity = 0;        // litres, fish only
    std::vector<int> optionToShow;               // panel indices, in order
    bool inspectorOpen = false;                  // this object is the one shown
    bool isPlantTouchGlass = false;
    std::string reasonOfFishDeath;
    std::string reasonOfPlantDeath;
    int _uiLayer = -1;
    // Raised each time the inspector is about to open on this object.
    engine::Action<> onInspect;

    InspectItem();
    void Awake() override;

    // Finds the sibling components and builds optionToShow. Runs when the component wakes; the
    // fish's component registers itself later, so opening runs it again.
    void Setup();
    // The panels for an object of these kinds, in order.
    static std::vector<int> OptionsFor(bool temperatureOption, bool waterType, bool isFish, bool isPlant,
                                       bool lampOption = false);

    // Opens the inspector on this object (the tap's "InspectorEvent").
    void InspectorEvent();
    void ExitFromInspectorWindow();

    game::GrabItem* GetGrabItem() const { return grabItem.get(); }
    // The sibling fish, typed where the creatures area is known.
    template <typename S = SchoolChild>
    S* GetSchoolChildScript() const {
        return static_cast<S*>(schoolChild.get());
    }
    // The nearest tank controller above the object, found on first use.
    game::TankController* GetCurrentAquarium();
    bool CheckCurrentItemIsInspected() const { return inspectorOpen; }
    bool IsFish() const { return schoolChild.get() != nullptr; }

    // The name the player gave a fish (empty when none).
    const std::string& GetFishCustomName() const { return objectNoGrabName; }
    // A blank name stands for "no name of its own": the species name shows again.
    void SetHaveNewCustomName(const std::string& newName);
    void SetDeadFishInfo(const std::string& reasonOfDeath) { reasonOfFishDeath = reasonOfDeath; }
    void SetPlantDeathReason(const std::string& reasonOfDeath) { reasonOfPlantDeath = reasonOfDeath; }
    const std::string& GetPlantDeathReason() const { return reasonOfPlantDeath; }
    const std::string& GetFishDeathReason() const { return reasonOfFishDeath; }

private:
    engine::Ref<game::TankController> _currentAquarium;
};

inline engine::StaticReset g_inspectItemFlagsReset([] { InspectItem::isNowInspectorOpen = false; });

}  // namespace game
