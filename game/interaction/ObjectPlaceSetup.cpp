/*
 * Defines the shared start event and puts a newly built one of the same name in its place on a
 * static reset.
 */
#include "game/interaction/ObjectPlaceSetup.h"

#include "engine/core/Statics.h"

namespace game {

engine::GameEvent ObjectPlaceSetup::startDesignerGameEvent{"startDesignerGameEvent"};

namespace {
engine::StaticReset g_reset([] { ObjectPlaceSetup::startDesignerGameEvent = engine::GameEvent("startDesignerGameEvent"); });
}

}  // namespace game
