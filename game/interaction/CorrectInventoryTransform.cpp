/*
 * Adds the turn and offset to the current pose, so a second call would apply them again, but
 * replaces the scale outright.
 */
#include "game/interaction/CorrectInventoryTransform.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace game {

void CorrectInventoryTransform::CorrectTransform(engine::Transform* t) const {
    if (!t) return;
    // Multiplying on the right turns about the model's own axes.
    t->SetRotation(t->rotation() * engine::Quaternion::Euler(correctRotation));
    t->SetLocalPosition(t->localPosition() + correctPosition);
    t->SetLocalScale(engine::Vector3(correctScale, correctScale, correctScale));
    if (correctChildRotation != engine::Vector3::zero() && t->childCount() > 0) {
        engine::Transform* child = t->GetChild(0);
        child->SetRotation(child->rotation() * engine::Quaternion::Euler(correctChildRotation));
    }
}

}  // namespace game
