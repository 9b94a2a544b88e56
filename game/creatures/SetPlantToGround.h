#pragma once
// Lowers a plant's parent object until it touches the soil (a collider tagged "AquariumGround"
// entering its trigger) or reaches a target height. Only scene events start a move.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class SetPlantToGround : public engine::Component {
public:
    static constexpr float SinkSpeed = 0.5f;       // units per second of frame time
    static constexpr float KeepTargetHeight = 666;  // StartMovePlant's "keep the previous target"

    engine::Ref<engine::Transform> parentToMove;
    bool hitGround = true;
    float maxYPositionToReach = -50.0f;

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void StartMovePlant(float maxYPosition);
    void StopMovePlant() { hitGround = true; }
    bool GetPlantIsMoving() const { return !hitGround; }
};

}  // namespace game
