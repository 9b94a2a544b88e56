/*
 * Puts the panel into its hidden starting state on each enable, then leaves two parallel tweens to
 * bring it in.
 */
#include "engine/tween/AppearAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void AppearAnimation::OnEnable() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    // Tweens from an earlier showing may still be running and would write the same alpha and scale
    // as the new ones.
    Tween::Kill(group);
    Tween::Kill(transform());
    group->SetAlpha(0.0f);
    transform()->SetLocalScale(Vector3(startScale, startScale, 1.0f));
    // At the default 0.22 the fade takes 0.176 seconds, ending before the scale does.
    Tween::Alpha(group, 1.0f, duration * 0.8f).SetUnscaledTime().SetEase(Ease::OutQuad);
    Tween::Scale(transform(), Vector3(1, 1, 1), duration).SetUnscaledTime().SetEase(Ease::OutBack);
}

}  // namespace engine
