/*
 * Keeps one pane in a Ref and returns it as a raw pointer.
 */
#include "game/aquarium/GlassObjectInstance.h"

#include "game/aquarium/Glass.h"

namespace game {

Glass* GlassObjectInstance::Instance() const { return _instance.get(); }
void GlassObjectInstance::SetInstance(Glass* glass) { _instance = glass; }

}  // namespace game
