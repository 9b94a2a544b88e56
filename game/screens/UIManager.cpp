/*
 * Keeps one UIManager reachable through Instance: the first to wake takes the slot, a later one
 * destroys its object, and OnDestroy empties the slot.
 */
#include "game/screens/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"

namespace game {

engine::Ref<UIManager> UIManager::Instance;

namespace {
engine::StaticReset g_reset([] { UIManager::Instance = nullptr; });
}

void UIManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void UIManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace game
