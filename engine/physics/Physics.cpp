/*
 * Forwards scene queries and global settings to the running PhysicsWorld, which is created on
 * first use, so even a getter can add that system to the runtime. The layer pair table is kept
 * here instead, as process-wide state that does not go away with a world. The world reads it
 * through LayerCollisionMask to set broadphase filters, when an object is added and again on each
 * sync.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <cstddef>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, &hitInfo);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(ray.origin(), ray.direction(), maxDistance, layerMask, triggers, &hitInfo);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers);
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
// Also re-applies the settings of every registered body, since each carries its own gravity scaled
// by drag; this wakes sleeping dynamic bodies.
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().SetQueriesHitTriggers(hit); }
bool Physics::queriesHitBackfaces() { return PhysicsWorld::Get().queriesHitBackfaces(); }
void Physics::SetQueriesHitBackfaces(bool hit) { PhysicsWorld::Get().SetQueriesHitBackfaces(hit); }
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

namespace {
// Row i: the layers layer i pairs with; every layer pairs with every other until told otherwise.
std::array<uint32_t, Layer::Count> g_layerPairs = [] {
    std::array<uint32_t, Layer::Count> rows{};
    rows.fill(LayerMask::Everything);
    return rows;
}();
// Guards both the array index and the bit shift, so callers must test it before touching a row.
bool InRange(int layer) { return layer >= 0 && layer < Layer::Count; }
}  // namespace

// Writes both rows to keep the table symmetric: ignoring 3 and 5 clears bit 5 in row 3 and bit 3
// in row 5. Passing the same layer twice stops it pairing with itself. Objects already in the
// world pick up the new masks at the next sync.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) return;
    if (ignore) {
        g_layerPairs[static_cast<size_t>(a)] &= ~LayerMask::Bit(b);
        g_layerPairs[static_cast<size_t>(b)] &= ~LayerMask::Bit(a);
    } else {
        g_layerPairs[static_cast<size_t>(a)] |= LayerMask::Bit(b);
        g_layerPairs[static_cast<size_t>(b)] |= LayerMask::Bit(a);
    }
}

// Reading row a alone is enough because the table is symmetric. An out-of-range layer gives false,
// meaning not ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return InRange(a) && InRange(b) && (g_layerPairs[static_cast<size_t>(a)] & LayerMask::Bit(b)) == 0;
}

uint32_t Physics::LayerCollisionMask(int layer) { return InRange(layer) ? g_layerPairs[static_cast<size_t>(layer)] : LayerMask::Nothing; }

}  // namespace engine
