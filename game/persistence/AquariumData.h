#pragma once
// One tank of the save document. The keys are the field names and their order is the document's
// order: players' saves depend on both, so fields are only ever appended.
//
// Alignment: the per-placed-object lists (decorationIDList .. itemIsDirtyList, isPlantDeadList)
// share one index per object of the contents tracker; the per-fish lists (fishHunger,
// plannedFishDeathData, fishCurrentPositionList, deadFishReasonToLocalizeList, fishNewNameList,
// fishSatisfactionData, isFishDeadList) share one index per fish, ordered by species index, the
// first fishInAquariumList[0] entries being species 0 and so on. Older records may lack
// fishCurrentPositionList, isPlantDeadList and decorationStaticList; records older still lack
// wallBackgrounds too, and their walls load bare.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/storage/Json.h"

namespace game {

// One background panel hung on a tank wall: the wall (0 back, 1 left, 2 right, 3 front), the
// catalogue item by its save identifier, and what peeling it pays.
struct SavedWallBackground {
    int32_t wall = -1;
    int32_t itemID = -1;
    float value = 0.0f;

    template <class V>
    void Visit(V& v) {
        v("wall", wall);
        v("itemID", itemID);
        v("value", value);
    }
};

class AquariumData {
public:
    std::string saveTime;  // record date form, quotes included
    int32_t aquariumTypeNumber = 0;
    bool isEnabled = false;
    engine::Vector3 aquariumPosition;
    engine::Quaternion aquariumRotation;
    std::vector<int32_t> fishInAquariumList;
    engine::Vector3 newGroundLocalPosition;
    int32_t numberOfGroundMaterial = 0;
    float groundXTilling = 0.0f;
    float groundYTilling = 0.0f;
    std::vector<int32_t> decorationIDList;
    std::vector<std::string> plantsSatisfactionData;
    std::vector<std::string> plantsPlannedDeathData;
    std::vector<engine::Vector3> decorationPositionList;
    std::vector<engine::Vector3> decorationParentPositionList;
    std::vector<engine::Quaternion> decorationParentRotationList;
    std::vector<engine::Quaternion> decorationRotationList;
    std::vector<engine::Vector3> decorationParentScaleList;
    std::vector<bool> decorationStaticList;
    std::vector<float> objectTempItemCostList;
    std::vector<int32_t> heaterTemperatureList;
    std::vector<bool> itemIsDirtyList;
    std::string aquariumWaterType;
    std::vector<float> fishHunger;
    float aquariumTemperature = 0.0f;
    std::vector<float> plannedFishDeathData;
    std::vector<bool> isDeadFishEnabledList;
    std::vector<engine::Vector3> fishCurrentPositionList;
    std::vector<bool> isPlantDeadList;
    std::vector<std::string> deadFishReasonToLocalizeList;
    std::vector<std::string> fishNewNameList;
    bool isAquariumBlackwater = false;
    std::vector<std::string> fishSatisfactionData;
    std::vector<bool> isFishDeadList;
    std::vector<SavedWallBackground> wallBackgrounds;

    template <class V>
    void Visit(V& v) {
        v("saveTime", saveTime);
        v("aquariumTypeNumber", aquariumTypeNumber);
        v("isEnabled", isEnabled);
        v("aquariumPosition", aquariumPosition);
        v("aquariumRotation", aquariumRotation);
        v("fishInAquariumList", fishInAquariumList);
        v("newGroundLocalPosition", newGroundLocalPosition);
        v("numberOfGroundMaterial", numberOfGroundMaterial);
        v("groundXTilling", groundXTilling);
        v("groundYTilling", groundYTilling);
        v("decorationIDList", decorationIDList);
        v("plantsSatisfactionData", plantsSatisfactionData);
        v("plantsPlannedDeathData", plantsPlannedDeathData);
        v("decorationPositionList", decorationPositionList);
        v("decorationParentPositionList", decorationParentPositionList);
        v("decorationParentRotationList", decorationParentRotationList);
        v("decorationRotationList", decorationRotationList);
        v("decorationParentScaleList", decorationParentScaleList);
        v("decorationStaticList", decorationStaticList);
        v("objectTempItemCostList", objectTempItemCostList);
        v("heaterTemperatureList", heaterTemperatureList);
        v("itemIsDirtyList", itemIsDirtyList);
        v("aquariumWaterType", aquariumWaterType);
        v("fishHunger", fishHunger);
        v("aquariumTemperature", aquariumTemperature);
        v("plannedFishDeathData", plannedFishDeathData);
        v("isDeadFishEnabledList", isDeadFishEnabledList);
        v("fishCurrentPositionList", fishCurrentPositionList);
        v("isPlantDeadList", isPlantDeadList);
        v("deadFishReasonToLocalizeList", deadFishReasonToLocalizeList);
        v("fishNewNameList", fishNewNameList);
        v("isAquariumBlackwater", isAquariumBlackwater);
        v("fishSatisfactionData", fishSatisfactionData);
        v("isFishDeadList", isFishDeadList);
        v("wallBackgrounds", wallBackgrounds);
    }
};

}  // namespace game
