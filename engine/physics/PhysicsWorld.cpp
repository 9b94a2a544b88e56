#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Shapes.h"
#include "engine/physics/bullet/WorldImpl.h"

namespace engine {

using physics_internal::Access;
using physics_internal::BodySlot;
using physics_internal::ColliderSlot;
using physics_internal::FromBt;
using physics_internal::MakeTransform;
using physics_internal::PoseCache;
using physics_internal::Proxy;
using physics_internal::ProxyKind;
using physics_internal::ToBt;

namespace physics_internal {

uint64_t ChainSignature(const Transform* t) {
    uint64_t h = 1469598103934665603ull;
    for (; t; t = t->parent()) {
        h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
        h = (h ^ t->version()) * 1099511628211ull;
    }
    return h;
}

uint64_t ParentChain(const Transform* t) {
    uint64_t h = 1469598103934665603ull;
    for (; t; t = t->parent()) h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
    return h;
}

}  // namespace physics_internal

namespace {

// Bodies below these speeds (m/s, rad/s) for two seconds fall asleep.
constexpr float kLinearSleep = 0.05f;
constexpr float kAngularSleep = 0.05f;
// The step the drag values are converted for; the runtime always steps by this.
constexpr float kFixedDt = 0.02f;

PoseCache ReadPose(const Transform* t) {
    PoseCache p;
    p.signature = physics_internal::ChainSignature(t);
    p.parents = physics_internal::ParentChain(t);
    p.position = t->position();
    p.rotation = t->rotation();
    p.scale = t->lossyScale();
    return p;
}

bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Where a collider's shape sits in the world: its pose with the centre offset scaled and turned.
btTransform ColliderWorld(const Collider& c, const PoseCache& p) {
    Vector3 center = physics_internal::ShapeCenter(c);
    return MakeTransform(p.position + p.rotation * Vector3::Scale(p.scale, center), p.rotation);
}

// Drag: each step the velocity gains gravity, then is divided by (1 + dt × drag), so a sinking body
// settles at g / drag. Bullet damps first and adds gravity after, (1 - d)^dt per step.
double DragFactor(float drag) { return drag > 0 ? 1.0 / (1.0 + kFixedDt * drag) : 1.0; }
btScalar DragToDamping(float drag) {
    const double d = 1.0 - std::pow(DragFactor(drag), 1.0 / kFixedDt);
    return static_cast<btScalar>(std::clamp(d, 0.0, 1.0));
}

// The broadphase filter of an object on `layer`: its group is the layer's bit, its mask the layers that
// layer pairs with (Physics::IgnoreLayerCollision).
int FilterGroup(int layer) { return static_cast<int>(LayerMask::Bit(layer)); }
int FilterMask(int layer) { return static_cast<int>(Physics::LayerCollisionMask(layer)); }

// Brings an object's filter up to date with its layer and the layer table, for the pairs made from now on.
void RefreshFilter(btCollisionObject* o, int layer) {
    btBroadphaseProxy* h = o->getBroadphaseHandle();
    if (!h) return;
    h->m_collisionFilterGroup = FilterGroup(layer);
    h->m_collisionFilterMask = FilterMask(layer);
}

bool NearlySame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

}  // namespace

// ---- pair rule ----

bool PairRule::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* a = static_cast<const Proxy*>(o0->getUserPointer());
    auto* b = static_cast<const Proxy*>(o1->getUserPointer());
    if (!a || !b) return false;
    // Layers that never pair (groups and masks as set from the objects' layers).
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
        return false;
    // Parts of one body never touch each other.
    if (a->body && a->body == b->body) return false;
    // A body whose colliders are all triggers has no shape of its own: its triggers do the pairing.
    if ((a->kind == ProxyKind::Body && a->hollow) || (b->kind == ProxyKind::Body && b->hollow)) return false;
    // Triggers report when either side has a body (kinematic or not); solids need something simulated.
    if (a->kind == ProxyKind::Trigger || b->kind == ProxyKind::Trigger) return a->body || b->body;
    return a->dynamic || b->dynamic;
}

// ---- construction ----

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders only move when we move them, and then we update their boxes ourselves.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&pairRule);
    dispatcher.impl = this;
}

PhysicsWorld::Impl::~Impl() {
    // Colliders and bodies may outlive the world (a world dropped while objects live): leave them
    // unregistered, without Bullet state, so they neither touch the dead world nor leak.
    for (Collider* c : colliders) {
        ColliderSlot& s = Access::Slot(*c);
        if (s.object) world.removeCollisionObject(s.object.get());
        s.object.reset();
        s.shape.Reset();
        s.childIndex = -1;
        s.body = nullptr;
        s.world = nullptr;
    }
    for (Rigidbody* b : bodies) {
        BodySlot& s = Access::Slot(*b);
        if (s.body) world.removeRigidBody(s.body.get());
        s.body.reset();
        s.compound.reset();
        s.children.clear();
        s.world = nullptr;
    }
    pairs.clear();
    events.clear();
}

namespace {
// The runtime's world, remembered so a query does not look it up by type every time.
PhysicsWorld* g_runtimeWorld = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() {
    if (g_runtimeWorld == this) g_runtimeWorld = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    if (!g_runtimeWorld) g_runtimeWorld = Runtime::Get().GetOrAddSystem<PhysicsWorld>();
    return *g_runtimeWorld;
}

PhysicsWorld* PhysicsWorld::Current() {
    if (!g_runtimeWorld) g_runtimeWorld = Runtime::Get().GetSystem<PhysicsWorld>();
    return g_runtimeWorld;
}

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->world.setGravity(ToBt(g));
    for (Rigidbody* b : impl_->bodies) impl_->ApplyBodySettings(b);
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::touchingPairCount() const { return static_cast<int>(impl_->pairs.size()); }
int PhysicsWorld::broadphasePairCount() const { return impl_->pairCache.getNumOverlappingPairs(); }
int PhysicsWorld::manifoldCount() const { return impl_->dispatcher.getNumManifolds(); }

// ---- registration ----

Rigidbody* PhysicsWorld::Impl::FindBody(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled() && Access::Slot(*rb).world == &owner) return rb;
    }
    return nullptr;
}

void PhysicsWorld::Impl::Attach(Collider* c) {
    ColliderSlot& s = Access::Slot(*c);
    Rigidbody* rb = FindBody(c);
    s.body = rb;
    s.pose = ReadPose(c->transform());
    const bool solidChild = rb && !c->isTrigger();
    if (!physics_internal::BuildShape(*c, s.pose.scale, solidChild && !rb->isKinematic(), s)) return;
    const btTransform shapeWorld = ColliderWorld(*c, s.pose);

    if (solidChild) {
        BodySlot& bs = Access::Slot(*rb);
        bs.compound->addChildShape(bs.body->getWorldTransform().inverse() * shapeWorld, s.shape.shape.get());
        s.childIndex = bs.compound->getNumChildShapes() - 1;
        bs.children.push_back(c);
        BodyShapeChanged(rb);
        return;
    }

    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(s.shape.shape.get());
    obj->setWorldTransform(shapeWorld);
    s.proxy = Proxy{c->isTrigger() ? ProxyKind::Trigger : ProxyKind::Solid, c, c->isTrigger() ? rb : nullptr, false};
    obj->setUserPointer(&s.proxy);
    if (c->isTrigger()) {
        // Always awake, so a trigger keeps seeing bodies that fell asleep inside it.
        obj->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                               (rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        obj->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        obj->forceActivationState(ISLAND_SLEEPING);
    }
    const int layer = c->gameObject()->layer();
    world.addCollisionObject(obj.get(), FilterGroup(layer), FilterMask(layer));
    queryTrees.Add(obj.get());
    s.object = std::move(obj);
    if (!c->isTrigger()) WakeAround(s.object.get());
}

void PhysicsWorld::Impl::Detach(Collider* c) {
    ColliderSlot& s = Access::Slot(*c);
    if (s.childIndex >= 0 && s.body) {
        Rigidbody* rb = s.body;
        BodySlot& bs = Access::Slot(*rb);
        const int index = s.childIndex;
        // The compound moves its last child into the freed place; mirror that in our list.
        bs.compound->removeChildShapeByIndex(index);
        Collider* last = bs.children.back();
        bs.children[static_cast<size_t>(index)] = last;
        bs.children.pop_back();
        if (last != c) Access::Slot(*last).childIndex = index;
        s.childIndex = -1;
        BodyShapeChanged(rb);
    }
    if (s.object) {
        if (s.proxy.kind == ProxyKind::Solid) WakeAround(s.object.get());
        queryTrees.Remove(s.object.get());
        world.removeCollisionObject(s.object.get());
        s.object.reset();
    }
    s.shape.Reset();
    s.body = nullptr;
}

void PhysicsWorld::Impl::UpdateMassProps(Rigidbody* b) {
    BodySlot& bs = Access::Slot(*b);
    btRigidBody* body = bs.body.get();
    if (b->isKinematic()) {
        body->setMassProps(0, btVector3(0, 0, 0));
        // setMassProps marks a massless body static; a kinematic one must stay movable.
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        const btScalar m = b->mass();
        btVector3 inertia(0, 0, 0);
        if (bs.compound->getNumChildShapes() > 0) {
            bs.compound->calculateLocalInertia(m, inertia);
        } else {
            inertia = btVector3(m, m, m) / 6;  // a unit cube's, for a body without colliders
        }
        body->setMassProps(m, inertia);
    }
    body->updateInertiaTensor();
}

void PhysicsWorld::Impl::BodyShapeChanged(Rigidbody* b) {
    BodySlot& bs = Access::Slot(*b);
    bs.compound->recalculateLocalAabb();
    UpdateMassProps(b);
    const bool hollow = bs.compound->getNumChildShapes() == 0;
    const bool pairsChange = bs.proxy.hollow != hollow;
    bs.proxy.hollow = hollow;
    queryTrees.MarkStale();
    if (bs.body->getBroadphaseHandle()) {
        world.updateSingleAabb(bs.body.get());
        // A body that gained its first or lost its last solid collider pairs differently now.
        if (pairsChange) RefilterPairs(bs.body.get());
    }
    if (!b->isKinematic()) bs.body->activate(true);
}

void PhysicsWorld::Impl::ApplyBodySettings(Rigidbody* b) {
    BodySlot& bs = Access::Slot(*b);
    btRigidBody* body = bs.body.get();
    const bool kinematic = b->isKinematic();
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    UpdateMassProps(b);
    body->setDamping(DragToDamping(b->drag()), DragToDamping(b->angularDrag()));
    // Each body's gravity is ours to set (SetGravity re-applies it). Bullet damps before it adds gravity;
    // scaling gravity by the damping factor puts the damping after it, as our drag rule says.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (b->useGravity() && !kinematic) {
        body->setGravity(world.getGravity() * static_cast<btScalar>(DragFactor(b->drag())));
    } else {
        body->setGravity(btVector3(0, 0, 0));
    }
    const uint32_t c = b->constraints();
    auto free = [c](uint32_t flag) { return (c & flag) ? btScalar(0) : btScalar(1); };
    body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                    free(RigidbodyConstraints::FreezePositionY),
                                    free(RigidbodyConstraints::FreezePositionZ)));
    body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                     free(RigidbodyConstraints::FreezeRotationY),
                                     free(RigidbodyConstraints::FreezeRotationZ)));
    body->setSleepingThresholds(kLinearSleep, kAngularSleep);
    bs.proxy.dynamic = !kinematic;
    if (kinematic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
}

void PhysicsWorld::Impl::WakeAround(const btCollisionObject* o) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* body = btRigidBody::upcast(obj); body && !body->isStaticOrKinematicObject()) {
                body->activate(true);
            }
            return true;
        }
    } waker;
    btVector3 mn, mx;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(mn - pad, mx + pad, waker);
}

void PhysicsWorld::AddCollider(Collider* c) {
    ColliderSlot& s = Access::Slot(*c);
    if (s.world == this) return;
    s.world = this;
    s.listIndex = impl_->colliders.size();
    impl_->colliders.push_back(c);
    impl_->Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider* c, bool deliverExits) {
    ColliderSlot& s = Access::Slot(*c);
    if (s.world != this) return;
    impl_->Detach(c);
    auto& list = impl_->colliders;
    Collider* last = list.back();
    list[s.listIndex] = last;
    Access::Slot(*last).listIndex = s.listIndex;
    list.pop_back();
    s.world = nullptr;
    impl_->DropPairs(c, deliverExits);
}

void PhysicsWorld::RefreshCollider(Collider* c) {
    if (Access::Slot(*c).world != this) return;
    impl_->Detach(c);
    impl_->Attach(c);
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    BodySlot& bs = Access::Slot(*b);
    if (bs.world == this) return;
    bs.world = this;
    bs.listIndex = impl_->bodies.size();
    impl_->bodies.push_back(b);

    bs.compound = std::make_unique<btCompoundShape>(true, 0);
    bs.pose = ReadPose(b->transform());
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, bs.compound.get(), btVector3(0, 0, 0));
    bs.body = std::make_unique<btRigidBody>(info);
    const btTransform start = MakeTransform(bs.pose.position, bs.pose.rotation);
    bs.body->setWorldTransform(start);
    bs.body->setInterpolationWorldTransform(start);
    bs.proxy = Proxy{ProxyKind::Body, nullptr, b, !b->isKinematic(), true};
    bs.body->setUserPointer(&bs.proxy);
    impl_->ApplyBodySettings(b);
    impl_->world.addRigidBody(bs.body.get(), FilterGroup(b->gameObject()->layer()), FilterMask(b->gameObject()->layer()));
    impl_->queryTrees.Add(bs.body.get());
    if (b->isKinematic()) bs.body->forceActivationState(DISABLE_DEACTIVATION);

    // Colliders below that were static (or moved with an outer body) now move with this one.
    for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>(true)) {
        ColliderSlot& cs = Access::Slot(*c);
        if (cs.world == this && impl_->FindBody(c) != cs.body) RefreshCollider(c);
    }

    if (!b->isKinematic()) {
        bs.body->setLinearVelocity(ToBt(b->pendingVelocity_));
        bs.body->setAngularVelocity(ToBt(b->pendingAngularVelocity_));
        if (b->pendingSleep_) {
            bs.body->setLinearVelocity(btVector3(0, 0, 0));
            bs.body->setAngularVelocity(btVector3(0, 0, 0));
            bs.body->setActivationState(ISLAND_SLEEPING);
        }
    }
    b->pendingVelocity_ = {};
    b->pendingAngularVelocity_ = {};
    b->pendingSleep_ = false;
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    BodySlot& bs = Access::Slot(*b);
    if (bs.world != this) return;
    std::vector<Collider*> affected;
    for (Collider* c : impl_->colliders)
        if (Access::Slot(*c).body == b) affected.push_back(c);
    impl_->WakeAround(bs.body.get());  // whatever rests on it
    for (Collider* c : affected) impl_->Detach(c);
    impl_->queryTrees.Remove(bs.body.get());
    impl_->world.removeRigidBody(bs.body.get());

    auto& list = impl_->bodies;
    Rigidbody* last = list.back();
    list[bs.listIndex] = last;
    Access::Slot(*last).listIndex = bs.listIndex;
    list.pop_back();
    bs.world = nullptr;
    bs.body.reset();
    bs.compound.reset();
    bs.children.clear();

    // Its colliders stay where they are, now static or part of an outer body. Ones that are going away
    // with it are left out: their own OnDisable follows.
    for (Collider* c : affected)
        if (Access::Slot(*c).world == this && !c->IsDestroyRequested()) impl_->Attach(c);
}

void PhysicsWorld::RefreshBodySettings(Rigidbody* b) {
    if (Access::Slot(*b).world != this) return;
    impl_->ApplyBodySettings(b);
}

void PhysicsWorld::RefreshBodyKind(Rigidbody* b) {
    BodySlot& bs = Access::Slot(*b);
    if (bs.world != this) return;
    // The body keeps its place in the world: its flags, mass and the pair rule's view of it are set
    // again, then its pairs are brought in line with the rule (kinematic solids pair with no static).
    impl_->ApplyBodySettings(b);
    // A non-convex mesh collides as triangles while kinematic and as its hull while dynamic.
    std::vector<Collider*> rebuild;
    for (Collider* c : bs.children)
        if (Access::Slot(*c).shape.forDynamicBody != !b->isKinematic()) rebuild.push_back(c);
    for (Collider* c : rebuild) {
        impl_->Detach(c);
        impl_->Attach(c);
    }
    RefreshFilter(bs.body.get(), b->gameObject()->layer());
    impl_->RefilterPairs(bs.body.get());
    if (b->isKinematic()) {
        bs.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        bs.body->activate(true);
    }
}

void PhysicsWorld::Impl::RefilterPairs(btCollisionObject* o) {
    btBroadphaseProxy* self = o->getBroadphaseHandle();
    if (!self) return;
    const std::vector<btBroadphaseProxy*> current = pairCache.Partners(self);
    for (btBroadphaseProxy* other : current)
        if (!pairRule.needBroadphaseCollision(self, other)) pairCache.removeOverlappingPair(self, other, &dispatcher);
    struct Adder : btBroadphaseAabbCallback {
        btOverlappingPairCache* cache = nullptr;
        btBroadphaseProxy* self = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            // Asks the pair rule; a pair that exists stays as it is.
            if (proxy != self) cache->addOverlappingPair(self, const_cast<btBroadphaseProxy*>(proxy));
            return true;
        }
    } adder;
    adder.cache = &pairCache;
    adder.self = self;
    broadphase.aabbTest(self->m_aabbMin, self->m_aabbMax, adder);
}

// ---- syncing from transforms ----

void PhysicsWorld::Impl::SyncStandalone(Collider* c) {
    ColliderSlot& s = Access::Slot(*c);
    const uint64_t sig = physics_internal::ChainSignature(c->transform());
    if (sig == s.pose.signature) return;
    PoseCache p = ReadPose(c->transform());
    // A new scale needs a new shape; a new parent may put it under a body.
    if (!Same(p.scale, s.shape.scale) || (p.parents != s.pose.parents && FindBody(c) != s.body)) {
        Detach(c);
        Attach(c);
        return;
    }
    if (Same(p.position, s.pose.position) && Same(p.rotation, s.pose.rotation)) {
        s.pose.signature = sig;
        return;
    }
    const bool solid = s.proxy.kind == ProxyKind::Solid;
    if (solid) WakeAround(s.object.get());  // whatever rested on it where it was
    s.object->setWorldTransform(ColliderWorld(*c, p));
    world.updateSingleAabb(s.object.get());
    if (solid) WakeAround(s.object.get());
    s.pose = p;
}

void PhysicsWorld::Impl::SyncBody(Rigidbody* b) {
    BodySlot& bs = Access::Slot(*b);
    btRigidBody* body = bs.body.get();
    const uint64_t sig = physics_internal::ChainSignature(b->transform());
    if (sig != bs.pose.signature) {
        PoseCache p = ReadPose(b->transform());
        if (!Same(p.position, bs.pose.position) || !Same(p.rotation, bs.pose.rotation)) {
            const btTransform t = MakeTransform(p.position, p.rotation);
            body->setWorldTransform(t);
            if (!b->isKinematic()) {
                // A teleport: no sweep from the old place, the velocity stays.
                body->setInterpolationWorldTransform(t);
                body->activate(true);
            }
            world.updateSingleAabb(body);
        }
        bs.pose = p;
    }

    std::vector<Collider*> rebuild;
    bool moved = false;
    for (Collider* c : bs.children) {
        ColliderSlot& cs = Access::Slot(*c);
        const uint64_t csig = physics_internal::ChainSignature(c->transform());
        if (csig == cs.pose.signature) continue;
        PoseCache cp = ReadPose(c->transform());
        if (!Same(cp.scale, cs.shape.scale) || (cp.parents != cs.pose.parents && FindBody(c) != b)) {
            rebuild.push_back(c);
            continue;
        }
        if (c->transform() != b->transform()) {
            const btTransform local = body->getWorldTransform().inverse() * ColliderWorld(*c, cp);
            if (!NearlySame(local, bs.compound->getChildTransform(cs.childIndex))) {
                bs.compound->updateChildTransform(cs.childIndex, local, false);
                moved = true;
            }
        }
        cs.pose = cp;
    }
    if (moved) BodyShapeChanged(b);
    for (Collider* c : rebuild) {
        Detach(c);
        Attach(c);
    }
}

void PhysicsWorld::Impl::SyncAll() {
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* c = colliders[i];
        if (!Access::Slot(*c).object) continue;
        SyncStandalone(c);
        if (btCollisionObject* o = Access::Slot(*c).object.get()) RefreshFilter(o, c->gameObject()->layer());
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        SyncBody(bodies[i]);
        RefreshFilter(Access::Slot(*bodies[i]).body.get(), bodies[i]->gameObject()->layer());
    }
    lastSyncFrame = Time::frameCount();
    queryTrees.MarkStale();
}

void PhysicsWorld::Impl::SyncIfStale() {
    if (lastSyncFrame != Time::frameCount()) SyncAll();
}

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }

// ---- stepping ----

void PhysicsWorld::Impl::WriteBack() {
    for (Rigidbody* b : bodies) {
        BodySlot& bs = Access::Slot(*b);
        btRigidBody* body = bs.body.get();
        // A body that fell asleep during this step still moved in it.
        if (!bs.proxy.dynamic || !(body->isActive() || bs.activeBeforeStep)) continue;
        const btTransform& t = body->getWorldTransform();
        const Vector3 p = FromBt(t.getOrigin());
        const Quaternion q = FromBt(t.getRotation());
        b->transform()->SetPositionAndRotation(p, q);
        bs.pose.position = p;
        bs.pose.rotation = q;
        bs.pose.signature = physics_internal::ChainSignature(b->transform());
    }
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& w = *impl_;
    w.SyncAll();
    for (Rigidbody* b : w.bodies) {
        BodySlot& bs = Access::Slot(*b);
        bs.velocityBeforeStep = bs.body->getLinearVelocity();
        bs.activeBeforeStep = bs.body->isActive();
    }
    w.world.stepSimulation(dt, 0, dt);
    w.queryTrees.MarkStale();
    w.WriteBack();
    w.ScanContacts();
}

void PhysicsWorld::AfterFixedStep() { impl_->Deliver(); }

void PhysicsWorld::Step(float dt) {
    FixedStep(dt);
    AfterFixedStep();
}

}  // namespace engine
