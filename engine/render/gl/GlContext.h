#pragma once
// Lifetime of the GL context, so GPU copies owned by assets only call GL while it exists: an asset
// that outlives its window just forgets its (already gone) GL names.
#include <cstdint>

namespace engine::gl {

// Called by Window when its context is made / destroyed.
void ContextCreated();
void ContextDestroyed();
// Nonzero while a context is alive; changes with every new context.
uint32_t Generation();
inline bool Alive(uint32_t generation) { return generation != 0 && generation == Generation(); }

}  // namespace engine::gl
