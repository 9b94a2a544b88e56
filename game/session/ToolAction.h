#pragma once
// The player's tool actions and the current one, process-wide. Only CleanGlass (glass cleaning) and
// TakeOffBackground (background peeling) are consulted; the start sequence sets Empty. The game
// reads them as TankController::Action and TankController::currentAction.
#include <cstdint>

#include "engine/core/Statics.h"

namespace game {

enum class ToolAction : int32_t {
    Empty, CleanGlass, UseShovel, PutSoil, CatchFish, FeedFish, ScrewRepair, PutFish, Paint,
    PutBackground, TakeOffBackground, CleanDirtiness, BucketAction, HoseAction, soilAction,
    flashLightAction, SetNewFloor, SetNewWall, PaintBucket, PutMoss, UseHammer, PutPhUp, PutPhDown,
    SwimFins, MakePhoto, UseCrowbar, HoldPearl, HoldBigPearl, UseUpgradeCrowbar, HoldDinosaurPart,
    HoldDetector, HoldRadar, HoldRollMap, HoldAxe, HoldBlackwater, HoldTorch,
};

struct CurrentToolAction {
    inline static ToolAction current = ToolAction::Empty;
};

inline engine::StaticReset g_currentToolActionReset([] { CurrentToolAction::current = ToolAction::Empty; });

}  // namespace game
