/*
 * Mirrors the hashed pair table into a list of partners per proxy, so work on one proxy touches
 * its own pairs rather than the whole table. The add and remove overrides let the base class act
 * first and compare the pair count before and after; the lists change only when the count did.
 * Each pair is listed under both of its proxies.
 */
#include "engine/physics/bullet/PairCache.h"

#include <algorithm>

namespace engine::physics_internal {

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    // Adding a pair that already exists leaves the count alone; linking then would list the
    // partner twice.
    if (getNumOverlappingPairs() > before) Link(a, b);
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    if (getNumOverlappingPairs() < before) Unlink(a, b);
    return info;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto it = partners_.find(proxy);
    if (it == partners_.end()) return;
    // Each removal edits the list; work from a copy.
    const std::vector<btBroadphaseProxy*> others = it->second;
    for (btBroadphaseProxy* other : others) removeOverlappingPair(proxy, other, dispatcher);
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Cleaning frees a pair's collision algorithm but keeps the pair, so the live list can be
    // walked without a copy.
    for (btBroadphaseProxy* other : Partners(proxy))
        if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}

const std::vector<btBroadphaseProxy*>& PairCache::Partners(const btBroadphaseProxy* proxy) const {
    static const std::vector<btBroadphaseProxy*> none;
    auto it = partners_.find(proxy);
    return it == partners_.end() ? none : it->second;
}

void PairCache::Link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    partners_[a].push_back(b);
    partners_[b].push_back(a);
}

void PairCache::Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
        auto it = partners_.find(self);
        if (it == partners_.end()) continue;
        std::vector<btBroadphaseProxy*>& list = it->second;
        if (auto at = std::find(list.begin(), list.end(), other); at != list.end()) {
            *at = list.back();
            // The last partner has filled the gap, so a list's order means nothing.
            list.pop_back();
        }
        // `list` refers into this entry, so the erase has to come last.
        if (list.empty()) partners_.erase(it);
    }
}

}  // namespace engine::physics_internal
