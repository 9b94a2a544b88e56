/*
 * Decides which option panels an object shows and passes open and close requests to the scene's
 * InspectorHost. A tap arrives as a message, rebuilds the panel list through Setup, raises
 * onInspect and only then reaches the host. The owning tank is looked up when first asked for.
 */
#include "game/aquarium/InspectItem.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectorHost.h"
#include "game/aquarium/TankController.h"
#include "game/data/ItemCategory.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

InspectItem::InspectItem() {
    RegisterMessage("InspectorEvent", [this] { InspectorEvent(); });
}

void InspectItem::Awake() { Setup(); }

// The push order is the display order. A fish with the water flag gets 1, 2, 5 and a heater with
// it gets 0, 1. If both kinds are set, fish wins.
std::vector<int> InspectItem::OptionsFor(bool temperature, bool water, bool isFish, bool isPlant, bool lamp) {
    std::vector<int> panels;
    if (temperature) panels.push_back(TemperaturePanel);
    if (water) panels.push_back(WaterTypePanel);
    if (lamp) panels.push_back(LampPanel);
    if (isFish) {
        panels.push_back(FishStatisticsPanel);
        panels.push_back(LevelPanel);
    } else if (isPlant) {
        panels.push_back(PlantStatisticsPanel);
        panels.push_back(LevelPanel);
    }
    return panels;
}

void InspectItem::Setup() {
    _uiLayer = engine::LayerMask::NameToLayer("UI");
    if (!grabItem) grabItem = GetComponent<GrabItem>();
    const bool isPlant = grabItem && ItemCategoryExtensions::IsPlant(grabItem->GetItemCategory());
    // The list is replaced as a whole, so repeated calls do not pile up panels.
    optionToShow = OptionsFor(temperatureOption, waterType, IsFish(), isPlant, lampOption);
}

void InspectItem::InspectorEvent() {
    InspectorHost* host = InspectorHost::Current();
    if (!host) {
        engine::Log::Warning("No inspector in this scene; " + gameObject()->name() + " cannot be inspected");
        return;
    }
    Setup();
    // Listeners run before the host receives the object, so what they change on it is in place by
    // then.
    onInspect.Invoke();
    host->Inspect(*this);
}

void InspectItem::ExitFromInspectorWindow() {
    if (InspectorHost* host = InspectorHost::Current()) {
        host->ExitInspection(*this);
    } else {
        // With no host to do it, both the object's own flag and the shared one are cleared here,
        // or the shared flag would go on reporting an open inspector.
        inspectorOpen = false;
        isNowInspectorOpen = false;
    }
}

TankController* InspectItem::GetCurrentAquarium() {
    // A failed search is not remembered, so an object that is put into a tank later still finds
    // it.
    if (!_currentAquarium) _currentAquarium = gameObject()->GetComponentInParent<TankController>(true);
    return _currentAquarium.get();
}

void InspectItem::SetHaveNewCustomName(const std::string& newName) {
    // An empty name counts as blank too, since all_of is true for an empty range. The unsigned
    // char parameter matters because isspace is undefined for negative values.
    const bool blank = std::all_of(newName.begin(), newName.end(), [](unsigned char c) { return std::isspace(c); });
    objectNoGrabName = blank ? LocalizedTexts::Get("Fish") : newName;
}

}  // namespace game
