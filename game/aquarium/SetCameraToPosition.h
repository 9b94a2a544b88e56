#pragma once
// The tank controller: one per tank object, the hub through which everything else reaches a tank
// (the game sees it as a TankController). It holds the water type ("F"/"S"), the blackwater flag and
// the water temperature, keeps a per-species tally of the tank's fish, computes the tank's value and
// holds the tank's sub-components. The tank template wires its parts in once (Wire); saving and
// loading a tank live in persistence (TankSaver). Only the code that creates the component includes
// this header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/aquarium/TankController.h"

namespace game {

class SetCameraToPosition final : public TankController {
public:
    SetCameraToPosition();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- wiring ----
    void Wire(Parts parts) override { _parts = std::move(parts); }
    const Parts& GetParts() const override { return _parts; }
    engine::BoxCollider* AquariumCollider() const override { return _aquariumCollider.get(); }
    engine::AudioSource* GetAudioSource() const override { return _audioSource.get(); }
    game::WaterManager* GetWaterManagerScript() const override { return _waterManager.get(); }
    std::shared_ptr<engine::Texture> GetNewGroundMaterial() const override;

    // ---- fish ----
    float GetAquariumValue() const override;
    void SetNewFish(int fishID) override;
    void RemoveFish(int fishID) override;
    int GetNumberOfFishInAquarium(int fishID) const override;
    const std::vector<int32_t>& FishInAquariumList() const override { return _fishInAquariumList; }
    void ResetFishTally(int speciesCount) override;
    const std::vector<engine::Ref<engine::GameObject>>& DeadFishList() const override { return _deadFishList; }
    void AddDeadFish(engine::GameObject* fish) override;
    void RemoveDeadFish(const engine::GameObject* fish) override;
    const std::vector<engine::Ref<engine::GameObject>>& DeadFishListForLoad() const override {
        return _deadFishListForLoad;
    }
    void AddFishForLoad(engine::GameObject* fish) override { _deadFishListForLoad.emplace_back(fish); }
    void ClearFishForLoad() override { _deadFishListForLoad.clear(); }

    // ---- water ----
    const std::string& GetAquariumWaterType() const override { return _aquariumWaterType; }
    void RestoreWaterType(std::string waterType) override { _aquariumWaterType = std::move(waterType); }
    void PutSaltToAquarium() override;
    void PutSaltEndAnimationEvent() override;
    engine::Action<>* AfterPutSoilEvent() const override { return _afterPutSoilEvent.get(); }
    void ChangeWaterTypeCheckFish() override;
    bool IsAquariumBlackwater() const override { return _isAquariumBlackwater; }
    void MakeAquariumBlackwater() override;
    void MakeAquariumBlackwaterFromLoad() override { _isAquariumBlackwater = true; }

    void UpdateWaterTemperature(float time, float targetTemperature) override;
    float GetCurrentAquariumTemperature() const override;
    float CurrentTemperature() const override { return _currentTemperature; }
    void SetCurrentTemperature(float temperature) override { _currentTemperature = temperature; }
    void UpdateThermometerValues() override;
    void CheckIsHeaterInAquarium() override;

    int GetAquariumCapacity() const override;
    float GetTopOfWaterYValue() const override;
    void InvokeDelayedWaterAndSoilHack() override;
    void PerformWaterAndSoilHack() override;
    void SetAquariumFull() override;
    void EventStart() override;

private:
    bool ValidFishId(int fishID) const;
    void StartAmbientSound();
    // A named one-shot on the tank's own source (through the audio manager).
    void PlayTankSound(const char* name);

    Parts _parts;
    std::string _aquariumWaterType = "F";
    bool _isAquariumBlackwater = false;
    float _currentTemperature = 18.0f;
    std::vector<int32_t> _fishInAquariumList;
    std::vector<engine::Ref<engine::GameObject>> _deadFishList;
    std::vector<engine::Ref<engine::GameObject>> _deadFishListForLoad;
    std::unique_ptr<engine::Action<>> _afterPutSoilEvent;
    engine::Ref<engine::BoxCollider> _aquariumCollider;
    engine::Ref<game::WaterManager> _waterManager;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace game
