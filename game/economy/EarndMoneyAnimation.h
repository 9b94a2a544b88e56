#pragma once
// The "+12$" that floats up from where something was sold: world-space text that keeps the same
// size on screen (its scale follows the camera distance), turns to face the camera, rises half a
// unit a second and fades out over a second, then destroys its own object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace game {

class EarndMoneyAnimation : public engine::Component {
public:
    static constexpr float RiseSpeed = 0.5f;

    engine::Ref<engine::Text> moneyText;
    float projectileScaleMultiplier = 0.03f;
    engine::Ref<engine::Camera> cameraToLookAt;

    // "+N$" for N >= 0, "N$" (with its minus) otherwise; then floats and fades.
    virtual void StartMoneyAnimation(int money);
    static std::string Label(int money);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

protected:
    virtual engine::Routine MoveUpAndVanish();
    // The camera distance times the multiplier, halved.
    void KeepApparentSize();
};

}  // namespace game
