// Ray and overlap queries.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/WorldImpl.h"

namespace engine {

using physics_internal::ColliderSlot;
using physics_internal::FromBt;
using physics_internal::Proxy;
using physics_internal::ProxyKind;
using physics_internal::ToBt;

namespace {

struct QueryFilter {
    uint32_t mask;
    bool triggers;

    bool Accept(const Collider* c) const {
        if (!c) return false;
        if (c->isTrigger() && !triggers) return false;
        return ((mask >> static_cast<uint32_t>(c->gameObject()->layer())) & 1u) != 0;
    }
    // Broadphase stage: a body's children are checked one by one when hit.
    bool AcceptObject(const btCollisionObject* o) const {
        auto* p = static_cast<const Proxy*>(o->getUserPointer());
        if (!p) return false;
        return p->kind == ProxyKind::Body || Accept(p->collider);
    }
};

bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    if (q == QueryTriggerInteraction::Ignore) return false;
    if (q == QueryTriggerInteraction::Collide) return true;
    return global;
}

// The shape's triangle `t` in the collider's shape space (scale baked in), in the mesh's own order.
bool TriangleCorners(const Collider* c, int t, btVector3 out[3]) {
    auto* mc = dynamic_cast<const MeshCollider*>(c);
    const ColliderSlot& s = Access::Slot(*c);
    if (!mc || !mc->sharedMesh() || !s.shape.triangleMesh || t < 0) return false;
    const PhysicsMesh& mesh = *mc->sharedMesh();
    if (static_cast<size_t>(t) >= mesh.triangleCount()) return false;
    for (int k = 0; k < 3; ++k) {
        const size_t v = mesh.indices[static_cast<size_t>(t) * 3 + static_cast<size_t>(k)];
        out[k] = btVector3(s.shape.vertices[v * 3], s.shape.vertices[v * 3 + 1], s.shape.vertices[v * 3 + 2]);
    }
    return true;
}

// The triangle index of a ray result, or -1 for convex shapes (whose "index" is a compound child).
int TriangleOf(const btCollisionWorld::LocalRayResult& r) {
    const auto* info = r.m_localShapeInfo;
    return (info && info->m_shapePart >= 0) ? info->m_triangleIndex : -1;
}

}  // namespace

btTransform PhysicsWorld::Impl::ShapeWorldTransform(const Collider* c) const {
    const ColliderSlot& s = Access::Slot(*c);
    if (s.object) return s.object->getWorldTransform();
    if (s.childIndex >= 0 && s.body) {
        const auto& bs = Access::Slot(*s.body);
        return bs.body->getWorldTransform() * bs.compound->getChildTransform(s.childIndex);
    }
    return btTransform::getIdentity();
}

namespace {

// Which collider a ray result belongs to; for a body, which of its children.
Collider* ResolveRay(const PhysicsWorld::Impl& w, const btCollisionWorld::LocalRayResult& r, const btVector3& point) {
    auto* p = static_cast<const Proxy*>(r.m_collisionObject->getUserPointer());
    if (!p) return nullptr;
    if (p->kind != ProxyKind::Body) return p->collider;
    const auto& children = Access::Slot(*p->body).children;
    if (children.empty()) return nullptr;
    const auto* info = r.m_localShapeInfo;
    if (!info) return children.size() == 1 ? children[0] : nullptr;
    if (info->m_shapePart < 0) {
        const int i = info->m_triangleIndex;  // a convex child: Bullet passes the child's index here
        return (i >= 0 && static_cast<size_t>(i) < children.size()) ? children[static_cast<size_t>(i)] : nullptr;
    }
    // A triangle of one of the body's mesh children: the one whose triangle lies at the hit point.
    Collider* best = nullptr;
    btScalar bestDistance = std::numeric_limits<btScalar>::max();
    for (Collider* c : children) {
        btVector3 tri[3];
        if (!TriangleCorners(c, info->m_triangleIndex, tri)) continue;
        const btVector3 local = w.ShapeWorldTransform(c).invXform(point);
        const btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
        const btScalar len = n.length();
        const btScalar d = len > 0 ? std::fabs(n.dot(local - tri[0])) / len : (local - tri[0]).length();
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const PhysicsWorld::Impl& w, const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), world(w), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 point;
        point.setInterpolate3(m_rayFromWorld, m_rayToWorld, r.m_hitFraction);
        Collider* c = ResolveRay(world, r, point);
        if (!filter.Accept(c)) return m_closestHitFraction;  // not ours to report: keep looking
        collider = c;
        triangle = TriangleOf(r);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    const PhysicsWorld::Impl& world;
    QueryFilter filter;
    Collider* collider = nullptr;
    int triangle = -1;
};

struct AllRay : btCollisionWorld::RayResultCallback {
    struct Entry {
        Collider* collider;
        btScalar fraction;
        btVector3 normal;
        int triangle;
    };

    AllRay(const PhysicsWorld::Impl& w, const btVector3& from, const btVector3& to, QueryFilter f)
        : world(w), rayFrom(from), rayTo(to), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 point;
        point.setInterpolate3(rayFrom, rayTo, r.m_hitFraction);
        Collider* c = ResolveRay(world, r, point);
        if (!filter.Accept(c)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_collisionObject = r.m_collisionObject;
        for (Entry& e : hits) {
            if (e.collider != c) continue;
            if (r.m_hitFraction < e.fraction) e = Entry{c, r.m_hitFraction, normal, TriangleOf(r)};
            return m_closestHitFraction;
        }
        hits.push_back(Entry{c, r.m_hitFraction, normal, TriangleOf(r)});
        return m_closestHitFraction;  // stays 1: every hit along the ray is wanted
    }

    const PhysicsWorld::Impl& world;
    btVector3 rayFrom, rayTo;
    QueryFilter filter;
    std::vector<Entry> hits;
};

}  // namespace

bool PhysicsWorld::Impl::PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    Vector3& dir, float& length) {
    if (!(maxDistance > 0) || colliders.empty()) return false;
    dir = direction.normalized();
    if (dir.sqrMagnitude() == 0) return false;
    SyncIfStale();
    // Clip to the box around everything: an endless ray becomes a finite one whose hit fraction keeps
    // its precision at the scale of the scene.
    btVector3 mn, mx;
    broadphase.getBroadphaseAabb(mn, mx);
    const btScalar pad = 0.1f + 1e-3f * (mx - mn).length();
    mn -= btVector3(pad, pad, pad);
    mx += btVector3(pad, pad, pad);
    double t0 = 0, t1 = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const double o = origin[axis], d = dir[axis];
        if (std::fabs(d) < 1e-12) {
            if (o < mn[axis] || o > mx[axis]) return false;
            continue;
        }
        double ta = (mn[axis] - o) / d, tb = (mx[axis] - o) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    length = static_cast<float>(t1);
    return length > 0;
}

RaycastHit PhysicsWorld::Impl::MakeHit(Collider* c, float fraction, const btVector3& normal, int triangle,
                                       const Vector3& origin, const Vector3& dir, float length) const {
    RaycastHit hit;
    hit.distance = fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(normal).normalized();
    hit.collider = c;
    hit.rigidbody = Access::Slot(*c).body;
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
    btVector3 tri[3];
    if (!TriangleCorners(c, triangle, tri)) return hit;
    hit.triangleIndex = triangle;
    // Barycentric coordinates of the hit in the triangle, in the shape's own space, in double.
    const btVector3 p = ShapeWorldTransform(c).invXform(ToBt(hit.point));
    auto d3 = [](const btVector3& a, const btVector3& b) {
        return static_cast<double>(a.x()) * b.x() + static_cast<double>(a.y()) * b.y() +
               static_cast<double>(a.z()) * b.z();
    };
    const btVector3 e0 = tri[1] - tri[0], e1 = tri[2] - tri[0], e2 = p - tri[0];
    const double d00 = d3(e0, e0), d01 = d3(e0, e1), d11 = d3(e1, e1), d20 = d3(e2, e0), d21 = d3(e2, e1);
    const double denom = d00 * d11 - d01 * d01;
    double b1 = 0, b2 = 0;
    if (std::fabs(denom) > 1e-30) {
        b1 = (d11 * d20 - d01 * d21) / denom;
        b2 = (d00 * d21 - d01 * d20) / denom;
    }
    const double b0 = 1.0 - b1 - b2;
    hit.barycentricCoordinate = Vector3(static_cast<float>(b0), static_cast<float>(b1), static_cast<float>(b2));
    const PhysicsMesh& mesh = *static_cast<const MeshCollider*>(c)->sharedMesh();
    if (mesh.hasUV()) {
        const size_t t = static_cast<size_t>(triangle) * 3;
        const Vector2 uv0 = mesh.uv[mesh.indices[t]], uv1 = mesh.uv[mesh.indices[t + 1]],
                      uv2 = mesh.uv[mesh.indices[t + 2]];
        hit.textureCoord = Vector2(static_cast<float>(uv0.x * b0 + uv1.x * b1 + uv2.x * b2),
                                   static_cast<float>(uv0.y * b0 + uv1.y * b1 + uv2.y * b2));
    }
    return hit;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    Impl& w = *impl_;
    Vector3 dir;
    float length = 0;
    if (!w.PrepareRay(origin, direction, maxDistance, dir, length)) return false;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestRay cb(w, from, to, QueryFilter{layerMask, HitsTriggers(triggers, hitTriggers_)});
    cb.m_flags = hitBackfaces_ ? 0u : static_cast<unsigned>(btTriangleRaycastCallback::kF_FilterBackfaces);
    w.world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    if (hit) *hit = w.MakeHit(cb.collider, cb.m_closestHitFraction, cb.m_hitNormalWorld, cb.triangle, origin, dir, length);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
    Impl& w = *impl_;
    std::vector<RaycastHit> out;
    Vector3 dir;
    float length = 0;
    if (!w.PrepareRay(origin, direction, maxDistance, dir, length)) return out;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    AllRay cb(w, from, to, QueryFilter{layerMask, HitsTriggers(triggers, hitTriggers_)});
    cb.m_flags = hitBackfaces_ ? 0u : static_cast<unsigned>(btTriangleRaycastCallback::kF_FilterBackfaces);
    w.world.rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const AllRay::Entry& a, const AllRay::Entry& b) { return a.fraction < b.fraction; });
    out.reserve(cb.hits.size());
    for (const auto& e : cb.hits) out.push_back(w.MakeHit(e.collider, e.fraction, e.normal, e.triangle, origin, dir, length));
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    Impl& w = *impl_;
    if (!(radius >= 0) || w.colliders.empty()) return {};
    w.SyncIfStale();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Overlaps : btCollisionWorld::ContactResultCallback {
        Overlaps(const PhysicsWorld::Impl& w_, const btCollisionObject* p, QueryFilter f) : w(w_), probe(p), filter(f) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            if (cp.getDistance() > 0) return 0;
            const bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* o = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            auto* p = static_cast<const Proxy*>(o->getUserPointer());
            if (!p) return 0;
            Collider* c = w.ResolveContact(*p, probeFirst ? i1 : i0);
            if (filter.Accept(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
            return 0;
        }
        const PhysicsWorld::Impl& w;
        const btCollisionObject* probe;
        QueryFilter filter;
        std::vector<Collider*> found;
    } cb(w, &probe, QueryFilter{layerMask, HitsTriggers(triggers, hitTriggers_)});
    w.world.contactTest(&probe, cb);
    return cb.found;
}

}  // namespace engine
