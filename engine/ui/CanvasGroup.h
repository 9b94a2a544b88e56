#pragma once
// Fades and switches off a whole branch of the interface: alpha multiplies into every graphic below
// (and into groups below, unless one ignores its parents), blocksRaycasts false lets touches pass
// through the branch, interactable false makes its buttons unresponsive and dimmed. A disabled group
// has no effect.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // What the groups on and above an object make of it.
    static float EffectiveAlpha(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
