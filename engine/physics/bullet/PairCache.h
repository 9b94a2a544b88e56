#pragma once
// The world's table of broadphase pairs, which also knows each proxy's partners. Bullet's own table
// finds the pairs of one proxy by walking every pair there is, which it does twice each time an
// object leaves the world; with a few hundred objects in the room that walk was most of the cost of
// restoring placed objects. Here it takes as long as the proxy has partners.
#include <btBulletDynamicsCommon.h>

#include <unordered_map>
#include <vector>

namespace engine::physics_internal {

class PairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // The proxies `proxy` has a pair with (empty when none).
    const std::vector<btBroadphaseProxy*>& Partners(const btBroadphaseProxy* proxy) const;

private:
    void Link(btBroadphaseProxy* a, btBroadphaseProxy* b);
    void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);

    std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

}  // namespace engine::physics_internal
