#pragma once
// What the two tint variants of a glass wall share (SetupGlassCameraV2, SetupGlassCameraV3): each
// frame, while canUseScript, the wall's tint alpha and its reflection object follow how the view
// turns against the wall. The angle value v is the y component of the forward marker's world
// rotation quaternion minus that of the active camera's (components of unit quaternions, not
// angles); each variant maps v to an alpha (a share of alphaValue) and whether the reflection shows.
// Only the alpha of the material's "_Color" changes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class SetupGlassCamera : public engine::Component {
public:
    struct Tint {
        float alpha = 0.0f;
        bool reflection = false;
    };

    engine::Ref<engine::GameObject> reflectionRenderer;
    engine::Ref<engine::Transform> forwardMarker;  // faces out of the wall
    float alphaValue = 0.9f;
    engine::Ref<engine::Transform> mainCamera;     // the active camera, taken when it starts
    engine::MaterialPtr material;                  // the wall renderer's own material
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Color color;                           // the last colour set
    bool canUseScript = false;

    void Start() override;
    void Update() override;

    // Sets the tint alpha and the reflection for an angle value.
    void SetTransparency(float currentDegreeValue);
    // The variant's rule, for an angle value and the full alpha A.
    virtual Tint Evaluate(float v, float A) const = 0;
};

}  // namespace game
