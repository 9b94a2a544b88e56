#pragma once
// Scene queries and global physics settings of the running world (PhysicsWorld::Get()).
//
// Layer masks: bit i selects layer i (LayerMask::GetMask, LayerMask::Bit). A collider's layer is its
// GameObject's layer at the time of the query.
//
// Triggers and queries. By default queries DO hit trigger colliders (queriesHitTriggers() is true), and
// QueryTriggerInteraction::Ignore leaves them out of one query. Why this default: several things the
// player taps carry only a trigger collider — a plant's collider becomes a trigger when it is placed, and
// a dirty glass pane answers taps through its (trigger) dirt collider while its own collider is off — so
// tap rays must see triggers, and they are written with plain masks. Rays that start inside a trigger
// volume (a fish inside its tank's volume) never hit that volume from within, because a ray starting
// inside a convex shape does not report it; so the fish rays are not troubled by the tank's trigger box.
// A query that must ignore trigger volumes passes QueryTriggerInteraction::Ignore.
//
// Freshness: queries see collider poses as of the last physics step, or of the first query in the
// current frame, whichever came later. Call SyncTransforms() after moving colliders when a query later
// in the same frame has to see the move.
#include <cstdint>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction {
    UseGlobal,  // follow Physics::queriesHitTriggers()
    Ignore,     // never report triggers
    Collide,    // always report triggers
};

class Physics {
public:
    static constexpr uint32_t AllLayers = LayerMask::Everything;
    // Everything except the "Ignore Raycast" layer.
    static constexpr uint32_t DefaultRaycastLayers = ~LayerMask::Bit(Layer::IgnoreRaycast);

    // Closest hit along the ray within maxDistance. A zero direction or a maxDistance <= 0 finds nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity, uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // One hit per collider (its nearest), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, each once.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesHitBackfaces();
    static void SetQueriesHitBackfaces(bool hit);
    static void SyncTransforms();

    // Layers that never pair: colliders on layer a and colliders on layer b neither touch nor report
    // triggers to each other, and the world makes no pair for them at all (a school of fish on one layer
    // costs nothing among itself). Process-wide, like the layer names; a pair already touching stays until
    // it parts. A body counts as on its own object's layer. Out-of-range layers are ignored.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // The layers that layer `layer` pairs with (bit i for layer i); Nothing for an out-of-range layer.
    static uint32_t LayerCollisionMask(int layer);
};

}  // namespace engine
