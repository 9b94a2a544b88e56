#pragma once
// The boxes ray queries walk, one tree per layer for static colliders and triggers, and one more for
// bodies (whose colliders may sit on several layers and are told apart when hit). A ray walks only
// the trees of the layers its mask asks for, so a school of fish on a layer the ray leaves out costs
// it nothing. The boxes are the broadphase's own, copied over when the world says they may have moved
// (Refresh); an object whose layer changed moves to its new tree there too. Bodies without a solid
// collider of their own are in no tree: there is nothing on them to hit.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Layers.h"

namespace engine::physics_internal {

class QueryTrees {
public:
    // Tree index for bodies.
    static constexpr int kBodies = Layer::Count;

    QueryTrees() = default;
    QueryTrees(const QueryTrees&) = delete;
    QueryTrees& operator=(const QueryTrees&) = delete;

    void Add(btCollisionObject* o);
    void Remove(btCollisionObject* o);
    // The world moved or changed objects; the next query refreshes first.
    void MarkStale() { stale_ = true; }
    // Brings every box, layer and body's emptiness up to date, when anything may have changed.
    void RefreshIfStale();

    // Calls visit(const btCollisionObject*) for every object whose box the ray from -> to crosses, in
    // the trees of the layers in `mask` and the bodies' tree.
    template <typename Visit>
    void RayTest(const btVector3& from, const btVector3& to, uint32_t mask, Visit&& visit);

private:
    struct Entry {
        btCollisionObject* object = nullptr;
        btDbvtNode* leaf = nullptr;
        int tree = -1;  // -1: in none
    };
    // Where the object belongs now: its collider's layer, the bodies' tree, or none (-1).
    static int TreeFor(const btCollisionObject* o);
    void Place(Entry& e);

    std::array<btDbvt, Layer::Count + 1> trees_;
    std::vector<Entry> entries_;
    std::unordered_map<const btCollisionObject*, size_t> index_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
    bool stale_ = true;
    uint64_t seenLayerChanges_ = 0;
};

template <typename Visit>
void QueryTrees::RayTest(const btVector3& from, const btVector3& to, uint32_t mask, Visit&& visit) {
    struct Leaves : btDbvt::ICollide {
        Visit* visit;
        void Process(const btDbvtNode* leaf) override { (*visit)(static_cast<const btCollisionObject*>(leaf->data)); }
    } leaves;
    leaves.visit = &visit;
    const btVector3 dir = (to - from).normalized();
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        signs[i] = inverse[i] < 0;
    }
    const btScalar length = dir.dot(to - from);
    const btVector3 zero(0, 0, 0);
    for (int t = 0; t <= kBodies; ++t) {
        if (t < kBodies && ((mask >> t) & 1u) == 0) continue;
        const btDbvt& tree = trees_[static_cast<size_t>(t)];
        if (tree.m_root) tree.rayTestInternal(tree.m_root, from, to, inverse, signs, length, zero, zero, stack_, leaves);
    }
}

}  // namespace engine::physics_internal
