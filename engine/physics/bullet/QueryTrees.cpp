/*
 * Keeps each registered object's broadphase box in the tree that TreeFor picks. Add files the
 * object at once and marks the trees stale; a refresh then runs Place on all entries, which moves,
 * updates or drops their leaves. Entries are packed in a vector, and the index map must name each
 * object's current position in it.
 */
#include "engine/physics/bullet/QueryTrees.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/Slots.h"

namespace engine::physics_internal {

int QueryTrees::TreeFor(const btCollisionObject* o) {
    auto* p = static_cast<const Proxy*>(o->getUserPointer());
    if (!p) return -1;
    if (p->kind == ProxyKind::Body) return p->hollow ? -1 : kBodies;
    return p->collider ? p->collider->gameObject()->layer() : -1;
}

void QueryTrees::Place(Entry& e) {
    const btBroadphaseProxy* h = e.object->getBroadphaseHandle();
    const int tree = h ? TreeFor(e.object) : -1;
    if (tree != e.tree) {
        // The leaf belongs to the old tree, so it is removed before e.tree changes.
        if (e.leaf) trees_[static_cast<size_t>(e.tree)].remove(e.leaf);
        e.leaf = nullptr;
        e.tree = tree;
        if (tree < 0) return;
        e.leaf = trees_[static_cast<size_t>(tree)].insert(btDbvtVolume::FromMM(h->m_aabbMin, h->m_aabbMax), e.object);
        return;
    }
    if (!e.leaf) return;
    const btDbvtVolume& v = e.leaf->volume;
    if (v.Mins() == h->m_aabbMin && v.Maxs() == h->m_aabbMax) return;
    btDbvtVolume box = btDbvtVolume::FromMM(h->m_aabbMin, h->m_aabbMax);
    trees_[static_cast<size_t>(tree)].update(e.leaf, box);
}

void QueryTrees::Add(btCollisionObject* o) {
    if (index_.count(o)) return;
    index_[o] = entries_.size();
    entries_.push_back(Entry{o});
    Place(entries_.back());
    stale_ = true;
}

void QueryTrees::Remove(btCollisionObject* o) {
    auto it = index_.find(o);
    if (it == index_.end()) return;
    const size_t i = it->second;
    index_.erase(it);
    Entry& e = entries_[i];
    if (e.leaf) trees_[static_cast<size_t>(e.tree)].remove(e.leaf);
    if (i + 1 != entries_.size()) {
        e = entries_.back();
        // The last entry fills the gap and needs its new position recorded. Its leaf stays valid,
        // as it points to the object, not the entry.
        index_[e.object] = i;
    }
    entries_.pop_back();
}

void QueryTrees::RefreshIfStale() {
    // Layer changes are noticed through a global counter, without MarkStale.
    if (!stale_ && seenLayerChanges_ == GameObject::layerChanges()) return;
    for (Entry& e : entries_) Place(e);
    stale_ = false;
    seenLayerChanges_ = GameObject::layerChanges();
}

}  // namespace engine::physics_internal
