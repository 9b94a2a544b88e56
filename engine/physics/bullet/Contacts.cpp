// Contact bookkeeping: which collider pairs touch, and the trigger and collision callbacks that follow.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/WorldImpl.h"

namespace engine {

using physics_internal::FromBt;
using physics_internal::Proxy;
using physics_internal::ProxyKind;

namespace {

// Every component that hears about `self`'s contacts: those on its object, and those on its body's
// object when the collider sits below the body. Taken as handles first, as callbacks may change lists.
std::vector<Ref<Component>> Listeners(Collider* self) {
    std::vector<Ref<Component>> out;
    GameObject* go = self->gameObject();
    for (auto& c : go->components()) out.emplace_back(c.get());
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != go) {
        for (auto& c : rb->gameObject()->components()) out.emplace_back(c.get());
    }
    return out;
}

void SendTrigger(Collider* self, Collider* other, bool enter) {
    Ref<Collider> otherRef(other);
    for (auto& r : Listeners(self)) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!otherRef) return;
        if (enter) {
            c->OnTriggerEnter(other);
        } else {
            c->OnTriggerExit(other);
        }
    }
}

void SendCollision(Collider* self, Collider* other, const Vector3& point, const Vector3& normalTowardsSelf,
                   float separation, const Vector3& relativeVelocity) {
    Collision collision;
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.transform = collision.rigidbody ? collision.rigidbody->transform() : other->transform();
    collision.gameObject = other->gameObject();
    collision.relativeVelocity = relativeVelocity;
    collision.contacts.push_back(ContactPoint{point, normalTowardsSelf, self, other, separation});
    Ref<Collider> otherRef(other);
    for (auto& r : Listeners(self)) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!otherRef) return;
        c->OnCollisionEnter(collision);
    }
}

}  // namespace

Collider* PhysicsWorld::Impl::ResolveContact(const Proxy& p, int index) const {
    if (p.kind != ProxyKind::Body) return p.collider;
    // For a body the contact carries the index of the compound child it touched.
    const auto& children = Access::Slot(*p.body).children;
    if (index >= 0 && static_cast<size_t>(index) < children.size()) return children[static_cast<size_t>(index)];
    return children.size() == 1 ? children[0] : nullptr;
}

btVector3 PhysicsWorld::Impl::VelocityBeforeStep(const Proxy& p) const {
    if (p.body && Access::Slot(*p.body).body) return Access::Slot(*p.body).velocityBeforeStep;
    return btVector3(0, 0, 0);
}

PhysicsWorld::Impl::Event* PhysicsWorld::Impl::Touch(Collider* a, Collider* b, float distance) {
    if (!a || !b || a == b) return nullptr;
    const bool trigger = a->isTrigger() || b->isTrigger();
    const uint64_t key = physics_internal::PairKey(a->GetInstanceID(), b->GetInstanceID());
    auto it = pairs.find(key);
    // A known pair stays while any contact is seen for it (hysteresis: resting contacts hover around
    // zero distance and must not enter again and again).
    if (it != pairs.end() && it->second.trigger == trigger) {
        it->second.stamp = stamp;
        return nullptr;
    }
    // A new pair needs real penetration.
    if (distance >= 0) return nullptr;
    if (it != pairs.end()) {
        // The same two colliders, but one switched between trigger and solid.
        QueueExit(key, it->second);
        pairs.erase(it);
    }
    pairs.emplace(key, Pair{a, b, trigger, false, false, stamp});
    events.push_back(Event{trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, key, a, b});
    return &events.back();
}

void PhysicsWorld::Impl::ScanContacts() {
    ++stamp;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        auto* p0 = static_cast<const Proxy*>(m->getBody0()->getUserPointer());
        auto* p1 = static_cast<const Proxy*>(m->getBody1()->getUserPointer());
        if (!p0 || !p1) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Event* e = Touch(ResolveContact(*p0, pt.m_index0), ResolveContact(*p1, pt.m_index1), pt.getDistance());
            if (!e || e->kind != EventKind::CollisionEnter) continue;
            e->point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            e->normalOnA = pt.m_normalWorldOnB;  // Bullet's normal points from body1 to body0
            e->separation = pt.getDistance();
            e->velocityA = VelocityBeforeStep(*p0);
            e->velocityB = VelocityBeforeStep(*p1);
        }
    }
    for (const TriggerTouch& t : triggerTouches) Touch(t.a, t.b, t.distance);
    triggerTouches.clear();
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.stamp == stamp) {
            ++it;
            continue;
        }
        QueueExit(it->first, it->second);
        it = pairs.erase(it);
    }
}

void PhysicsWorld::Impl::QueueExit(uint64_t key, const Pair& p) {
    if (!p.trigger || !(p.deliveredA || p.deliveredB)) return;
    Event e{EventKind::TriggerExit, key, p.a, p.b};
    e.sendA = p.deliveredA;
    e.sendB = p.deliveredB;
    events.push_back(e);
}

void PhysicsWorld::Impl::DropPairs(Collider* c, bool deliverExits) {
    const uint32_t id = static_cast<uint32_t>(c->GetInstanceID());
    std::vector<std::pair<uint64_t, Ref<Collider>>> owed;
    for (auto it = pairs.begin(); it != pairs.end();) {
        const uint64_t key = it->first;
        if (static_cast<uint32_t>(key >> 32) != id && static_cast<uint32_t>(key) != id) {
            ++it;
            continue;
        }
        const Pair& p = it->second;
        const bool cIsA = p.a.get() == c;
        if (deliverExits && p.trigger && (cIsA ? p.deliveredB : p.deliveredA)) {
            if (Collider* other = cIsA ? p.b.get() : p.a.get()) owed.emplace_back(key, other);
        }
        it = pairs.erase(it);
    }
    if (owed.empty() || Runtime::Get().isResetting()) return;
    for (auto& [key, survivor] : owed) {
        if (delivering) {
            // Inside a callback: keep the order of what has already been announced.
            Event e{EventKind::TriggerExit, key, survivor, c};
            e.sendB = false;
            events.push_back(e);
        } else if (Collider* s = survivor.get()) {
            // `c` still exists during its OnDisable, so the survivor gets a valid pointer.
            SendTrigger(s, c, false);
        }
    }
}

void PhysicsWorld::Impl::Deliver() {
    if (delivering) return;
    delivering = true;
    while (!events.empty()) {
        std::vector<Event> list = std::move(events);
        events.clear();
        for (Event& e : list) {
            Collider* a = e.a.get();
            Collider* b = e.b.get();
            if (!a || !b) continue;
            switch (e.kind) {
                case EventKind::TriggerEnter:
                case EventKind::CollisionEnter: {
                    const bool trigger = e.kind == EventKind::TriggerEnter;
                    const Vector3 point = FromBt(e.point);
                    const Vector3 normal = FromBt(e.normalOnA);
                    const Vector3 relative = FromBt(e.velocityA - e.velocityB);
                    // Each side in turn; a side's callback may end the pair (disable a collider), and then
                    // the other side hears nothing of it, neither enter nor exit.
                    for (int side = 0; side < 2; ++side) {
                        auto it = pairs.find(e.key);
                        if (it == pairs.end()) break;
                        Collider* self = e.a.get();
                        Collider* other = e.b.get();
                        if (side == 1) std::swap(self, other);
                        if (!self || !other || !Registered(self) || !Registered(other)) break;
                        bool& delivered = side == 0 ? it->second.deliveredA : it->second.deliveredB;
                        if (delivered) continue;
                        delivered = true;
                        if (trigger) {
                            SendTrigger(self, other, true);
                        } else {
                            SendCollision(self, other, point, side == 0 ? normal : -normal, e.separation,
                                          side == 0 ? relative : -relative);
                        }
                    }
                    break;
                }
                case EventKind::TriggerExit:
                    if (e.sendA) SendTrigger(a, b, false);
                    if (e.sendB && e.a && e.b) SendTrigger(e.b.get(), e.a.get(), false);
                    break;
            }
        }
    }
    delivering = false;
}

}  // namespace engine
