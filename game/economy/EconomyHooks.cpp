/*
 * Keeps one save callback and one movement callback for the whole program and forwards requests to
 * them. Setting a callback again replaces the earlier one, and an empty function disconnects it.
 */
#include "game/economy/EconomyHooks.h"

#include "engine/core/Statics.h"

namespace game {

namespace {
std::function<void()> g_save;
std::function<void(bool)> g_canMove;
engine::StaticReset g_reset([] {
    g_save = nullptr;
    g_canMove = nullptr;
});
}  // namespace

void EconomyHooks::SetSaveGame(std::function<void()> save) { g_save = std::move(save); }
void EconomyHooks::SetPlayerCanMove(std::function<void(bool)> setCanMove) { g_canMove = std::move(setCanMove); }

void EconomyHooks::SaveGame() {
    if (g_save) g_save();
}

void EconomyHooks::PlayerCanMove(bool canMove) {
    if (g_canMove) g_canMove(canMove);
}

}  // namespace game
