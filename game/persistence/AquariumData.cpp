/*
 * Fills one tank record from values the caller has gathered and from two live objects. The tank
 * object gives the active flag, position and rotation, and the contents tracker gives the
 * per-object lists; everything else arrives as an argument. Either pointer may be null, and the
 * fields it would have supplied then keep the values they had before the call. Lengths are not
 * compared, so the caller must pass per-fish lists that already share one fish order.
 */
#include "game/persistence/AquariumData.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/storage/JsonDates.h"
#include "game/aquarium/IsAquariumEmpty.h"

namespace game {

void AquariumData::SaveAquarium(engine::GameObject* aquariumObject, std::vector<int32_t> fishInAquariumListValue,
                                engine::Vector3 newGroundLocalPositionValue, int32_t numberOfGroundMaterialValue,
                                float groundXTillingValue, float groundYTillingValue,
                                std::string aquariumWaterTypeValue, std::vector<float> fishHungerValue,
                                float aquariumTemperatureValue, int32_t aquariumTypeValue,
                                std::vector<bool> isDeadFishEnabledListValue,
                                std::vector<engine::Vector3> fishCurrentPositionListValue,
                                std::vector<float> plannedFishDeathTimeValues,
                                std::vector<std::string> deadFishReasonToLocalizeListValue,
                                std::vector<std::string> fishNewNameListValue, bool isAquariumBlackwaterValue,
                                IsAquariumEmpty* isAquariumEmpty, std::vector<std::string> fishSatisfactionDataValue,
                                std::vector<bool> isFishDeadValues) {
    // Taken in UTC, so the stored time does not depend on the device's time zone.
    saveTime = engine::WriteRecordDate(engine::Clock::UtcNow());
    if (aquariumObject) {
        // An inactive parent also makes this false, so the record holds whether the tank was
        // really active, not just its own flag.
        isEnabled = aquariumObject->activeInHierarchy();
        aquariumPosition = aquariumObject->transform()->position();
        aquariumRotation = aquariumObject->transform()->rotation();
    }
    // The list parameters were taken by value, so moving them hands their storage to the record
    // without a second copy.
    fishInAquariumList = std::move(fishInAquariumListValue);
    newGroundLocalPosition = newGroundLocalPositionValue;
    numberOfGroundMaterial = numberOfGroundMaterialValue;
    groundXTilling = groundXTillingValue;
    groundYTilling = groundYTillingValue;
    // The lists are read together, with no change to the tank between the calls, so that index i
    // means the same placed object in each of them.
    if (isAquariumEmpty) {
        decorationIDList = isAquariumEmpty->GetDecorationsIDList();
        plantsSatisfactionData = isAquariumEmpty->GetPlantsSatisfactionData();
        plantsPlannedDeathData = isAquariumEmpty->GetPlantPlannedDeathData();
        decorationPositionList = isAquariumEmpty->GetDecorationsPositionList();
        decorationParentPositionList = isAquariumEmpty->GetDecorationsParentPositionList();
        decorationParentRotationList = isAquariumEmpty->GetDecorationParentRotationList();
        decorationRotationList = isAquariumEmpty->GetDecorationsRotationList();
        decorationParentScaleList = isAquariumEmpty->GetDecorationsPatentScaleList();
        decorationStaticList = isAquariumEmpty->GetDecorationsIsStaticList();
        objectTempItemCostList = isAquariumEmpty->GetItemCostList();
        heaterTemperatureList = isAquariumEmpty->GetHeaterTemperatureList();
        itemIsDirtyList = isAquariumEmpty->GetItemDirtyList();
        isPlantDeadList = isAquariumEmpty->GetIsPlantDeadList();
    }
    aquariumWaterType = std::move(aquariumWaterTypeValue);
    fishHunger = std::move(fishHungerValue);
    aquariumTemperature = aquariumTemperatureValue;
    aquariumTypeNumber = aquariumTypeValue;
    isDeadFishEnabledList = std::move(isDeadFishEnabledListValue);
    fishCurrentPositionList = std::move(fishCurrentPositionListValue);
    plannedFishDeathData = std::move(plannedFishDeathTimeValues);
    deadFishReasonToLocalizeList = std::move(deadFishReasonToLocalizeListValue);
    fishNewNameList = std::move(fishNewNameListValue);
    isAquariumBlackwater = isAquariumBlackwaterValue;
    fishSatisfactionData = std::move(fishSatisfactionDataValue);
    isFishDeadList = std::move(isFishDeadValues);
}

}  // namespace game
