// Trigger pairs only need to know whether their shapes touch, not where or how deep: boxes, spheres and
// capsules are tested directly here, without the contact points Bullet's narrowphase would build and keep.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/WorldImpl.h"

namespace engine {

using physics_internal::Proxy;
using physics_internal::ProxyKind;

namespace {

// One shape of a pair's side placed in the world: a standalone collider, or one child of a body.
// Spheres and capsules are rounded: the points within `radius` of the segment from `a` to `b`.
struct Leaf {
    Collider* collider = nullptr;
    const btBoxShape* box = nullptr;  // or rounded
    btTransform world;
    btVector3 a{0, 0, 0}, b{0, 0, 0};
    btScalar radius = 0;
};

bool MakeLeaf(Collider* collider, const btCollisionShape* shape, const btTransform& world, Leaf& out) {
    out = Leaf{collider, nullptr, world};
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            out.box = static_cast<const btBoxShape*>(shape);
            return true;
        case SPHERE_SHAPE_PROXYTYPE:
            out.a = out.b = world.getOrigin();
            out.radius = static_cast<const btSphereShape*>(shape)->getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            btVector3 half(0, 0, 0);
            half[capsule->getUpAxis()] = capsule->getHalfHeight();
            out.a = world * -half;
            out.b = world * half;
            out.radius = capsule->getRadius();
            return true;
        }
        default:
            return false;
    }
}

// Signed distance from a point to a box (inside: minus the depth to its nearest face).
btScalar PointBox(const btVector3& p, const Leaf& box) {
    const btVector3 local = box.world.invXform(p);
    const btVector3 h = box.box->getHalfExtentsWithMargin();
    const btVector3 q(std::fabs(local.x()) - h.x(), std::fabs(local.y()) - h.y(), std::fabs(local.z()) - h.z());
    const btVector3 outside(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)), std::max(q.z(), btScalar(0)));
    return outside.length() + std::min(std::max({q.x(), q.y(), q.z()}), btScalar(0));
}

btScalar PointSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    const btScalar t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
    return (p - (a + ab * t)).length();
}

// The least of f along the segment from a to b. The distances measured here are convex along a line,
// so a golden-section search finds the minimum (to well under a micrometre on a fish-sized capsule).
template <typename F>
btScalar MinimumAlong(const btVector3& a, const btVector3& b, F f) {
    if ((b - a).length2() == 0) return f(a);
    constexpr btScalar kGolden = btScalar(0.6180339887);
    btScalar lo = 0, hi = 1;
    btScalar x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    btScalar f1 = f(a.lerp(b, x1)), f2 = f(a.lerp(b, x2));
    for (int i = 0; i < 24; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = f(a.lerp(b, x1));
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = f(a.lerp(b, x2));
        }
    }
    return std::min({f1, f2, f(a), f(b)});
}

// The separating-axis test of two boxes: the largest gap along the 15 candidate axes. Below zero
// exactly when the boxes overlap; when they are apart it never exceeds their true distance.
btScalar BoxBox(const Leaf& a, const Leaf& b) {
    const btVector3 ha = a.box->getHalfExtentsWithMargin();
    const btVector3 hb = b.box->getHalfExtentsWithMargin();
    const btVector3 d = b.world.getOrigin() - a.world.getOrigin();
    btVector3 axesA[3], axesB[3];
    for (int i = 0; i < 3; ++i) {
        axesA[i] = a.world.getBasis().getColumn(i);
        axesB[i] = b.world.getBasis().getColumn(i);
    }
    auto gap = [&](const btVector3& axis) {
        btScalar extent = 0;
        for (int i = 0; i < 3; ++i)
            extent += ha[i] * std::fabs(axesA[i].dot(axis)) + hb[i] * std::fabs(axesB[i].dot(axis));
        return std::fabs(d.dot(axis)) - extent;
    };
    btScalar worst = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) worst = std::max({worst, gap(axesA[i]), gap(axesB[i])});
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const btVector3 axis = axesA[i].cross(axesB[j]);
            const btScalar len2 = axis.length2();
            if (len2 < btScalar(1e-10)) continue;  // parallel edges: a face axis already covers them
            worst = std::max(worst, gap(axis / std::sqrt(len2)));
        }
    }
    return worst;
}

// Signed distance between two shapes (below zero: they overlap).
float Distance(const Leaf& a, const Leaf& b) {
    if (a.box && b.box) return static_cast<float>(BoxBox(a, b));
    if (a.box || b.box) {
        const Leaf& box = a.box ? a : b;
        const Leaf& round = a.box ? b : a;
        return static_cast<float>(
            MinimumAlong(round.a, round.b, [&](const btVector3& p) { return PointBox(p, box); }) - round.radius);
    }
    return static_cast<float>(
        MinimumAlong(a.a, a.b, [&](const btVector3& p) { return PointSegment(p, b.a, b.b); }) - a.radius - b.radius);
}

// The shapes of one side, or false when one of them has no direct test.
bool Leaves(const btCollisionObject* o, const Proxy& p, Leaf* out, int capacity, int& count) {
    count = 0;
    if (p.kind != ProxyKind::Body) {
        return MakeLeaf(p.collider, o->getCollisionShape(), o->getWorldTransform(), out[count++]);
    }
    const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
    const auto& children = Access::Slot(*p.body).children;
    const int n = compound->getNumChildShapes();
    if (n > capacity || static_cast<size_t>(n) != children.size()) return false;
    for (int i = 0; i < n; ++i) {
        if (!MakeLeaf(children[static_cast<size_t>(i)], compound->getChildShape(i),
                      o->getWorldTransform() * compound->getChildTransform(i), out[count++]))
            return false;
    }
    return true;
}

void TriggerNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto* p0 = static_cast<const Proxy*>(o0->getUserPointer());
    auto* p1 = static_cast<const Proxy*>(o1->getUserPointer());
    const bool trigger = p0 && p1 && (p0->kind == ProxyKind::Trigger || p1->kind == ProxyKind::Trigger);
    if (trigger && dispatcher.needsCollision(o0, o1) &&
        static_cast<TriggerDispatcher&>(dispatcher).impl->TouchTriggers(o0, o1)) {
        // A shape of the pair was rebuilt from one Bullet had to test: its manifold goes.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&TriggerNearCallback);
}

bool PhysicsWorld::Impl::TouchTriggers(const btCollisionObject* o0, const btCollisionObject* o1) {
    constexpr int kMaxLeaves = 8;
    Leaf a[kMaxLeaves], b[kMaxLeaves];
    int na = 0, nb = 0;
    const auto& p0 = *static_cast<const Proxy*>(o0->getUserPointer());
    const auto& p1 = *static_cast<const Proxy*>(o1->getUserPointer());
    if (!Leaves(o0, p0, a, kMaxLeaves, na) || !Leaves(o1, p1, b, kMaxLeaves, nb)) return false;
    // A touching pair is kept while its shapes are within Bullet's contact-breaking distance of each
    // other, as its contact points would have been.
    const float keep = static_cast<float>(std::min(o0->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                                                   o1->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold)));
    for (int i = 0; i < na; ++i) {
        for (int j = 0; j < nb; ++j) {
            if (a[i].collider == b[j].collider) continue;
            const float distance = Distance(a[i], b[j]);
            if (distance < keep) triggerTouches.push_back(TriggerTouch{a[i].collider, b[j].collider, distance});
        }
    }
    return true;
}

}  // namespace engine
