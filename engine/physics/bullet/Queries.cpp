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

// Decides which colliders a query may report, by layer and by whether triggers count. The same
// filter serves the coarse stage, which sees whole collision objects, and the fine stage, which
// sees single colliders.
struct QueryFilter {
    uint32_t mask;
    bool triggers;

    bool Accept(const Collider* c) const {
        if (!c) return false;
        if (c->isTrigger() && !triggers) return false;
        // One bit per layer: a collider on layer 3 passes a mask of 8, since 8 >> 3 leaves 1 in
        // the lowest bit.
        return ((mask >> static_cast<uint32_t>(c->gameObject()->layer())) & 1u) != 0;
    }
    // Broadphase stage: a body's children are checked one by one when hit.
    bool AcceptObject(const btCollisionObject* o) const {
        auto* p = static_cast<const Proxy*>(o->getUserPointer());
        if (!p) return false;
        // A body passes whatever the mask says, because its children may differ in layer and
        // trigger flag; callers must still run Accept on the child that was hit.
        return p->kind == ProxyKind::Body || Accept(p->collider);
    }
};

// An explicit choice in the call wins; any other value falls back to the world-wide setting.
bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    if (q == QueryTriggerInteraction::Ignore) return false;
    if (q == QueryTriggerInteraction::Collide) return true;
    return global;
}

// The shape's triangle `t` in the collider's shape space (scale baked in), in the mesh's own order.
bool TriangleCorners(const Collider* c, int t, btVector3 out[3]) {
    auto* mc = dynamic_cast<const MeshCollider*>(c);
    const ColliderSlot& s = Access::Slot(*c);
    // A mesh collider built as a hull has no triangle list of its own, so a triangle number would
    // mean nothing there. The caller gets false and `out` is left unset.
    if (!mc || !mc->sharedMesh() || !s.shape.triangleMesh || t < 0) return false;
    const PhysicsMesh& mesh = *mc->sharedMesh();
    if (static_cast<size_t>(t) >= mesh.triangleCount()) return false;
    for (int k = 0; k < 3; ++k) {
        // Indices come from the mesh, not from the built shape, whose second and third corners are
        // swapped under a mirroring scale. The corners therefore line up with the mesh's uv order.
        const size_t v = mesh.indices[static_cast<size_t>(t) * 3 + static_cast<size_t>(k)];
        // The shape's vertices are a flat run of three scalars each: vertex 5 starts at element
        // 15.
        out[k] = btVector3(s.shape.vertices[v * 3], s.shape.vertices[v * 3 + 1], s.shape.vertices[v * 3 + 2]);
    }
    return true;
}

}  // namespace

// A collider is placed in one of two ways: with a collision object of its own, whose transform is
// used as is, or as a child of a body's compound, where the body's transform is combined with the
// child's local one. A collider with neither gets the identity.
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

// One shape's nearest hit along the segment from -> to (fractions of it).
struct ShapeHit {
    // Starts at the far end of the segment; only meaningful once a test has reported a hit.
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};  // world space, facing the ray's start
    int triangle = -1;
};

// Exact ray tests for the primitive shapes, in the shape's local space. A ray starting inside a shape
// does not hit it. Bullet's generic convex cast is off by up to a few millimetres on thin boxes.
bool LocalBox(const btVector3& h, const btVector3& p, const btVector3& d, double maxT, double& t, btVector3& n) {
    // Slab test: each axis gives the interval of t in which the ray is between two faces, and the
    // box is hit where all three overlap. `d` is the whole segment, so t is a fraction of it. With
    // h = (1, 1, 1), p = (-3, 0, 0) and d = (4, 0, 0), the x axis gives 0.5 to 1, so t is 0.5 and
    // the normal points along -x.
    double enter = -1e300, exit = 1e300;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, and dividing by d[i] would blow up. It
        // misses when it starts outside the slab; otherwise the axis sets no limit.
        if (std::fabs(d[i]) < 1e-12) {
            if (std::fabs(p[i]) > h[i]) return false;
            continue;
        }
        double ta = (-h[i] - p[i]) / d[i], tb = (h[i] - p[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        // The last face entered is the one hit, so its axis is remembered for the normal.
        if (ta > enter) {
            enter = ta;
            axis = i;
        }
        exit = std::min(exit, tb);
    }
    // `axis` stays -1 when the segment has practically no length. A negative `enter` means the
    // start is inside the box or already past it, and neither counts as a hit.
    if (axis < 0 || enter > exit || enter < 0 || enter > maxT) return false;
    t = enter;
    n = btVector3(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

// Nearest entry into a sphere of radius r around c; false when starting inside or missing.
bool LocalSphere(const btVector3& c, double r, const btVector3& p, const btVector3& d, double maxT, double& t,
                 btVector3& n) {
    const btVector3 m = p - c;
    // Solves |m + t*d| = r as a quadratic with the factor 2 taken out of the middle term. With r =
    // 1, m = (-3, 0, 0) and d = (4, 0, 0): a = 16, b = -12, q = 8, disc = 16, and the nearer root
    // is (12 - 4) / 16 = 0.5.
    const double a = d.dot(d), b = m.dot(d), q = m.dot(m) - r * r;
    // q <= 0 means the start is inside or on the sphere; a <= 0 means a segment of no length,
    // which would divide by zero below.
    if (q <= 0 || a <= 0) return false;
    const double disc = b * b - a * q;
    if (disc < 0) return false;
    const double root = (-b - std::sqrt(disc)) / a;
    if (root < 0 || root > maxT) return false;
    t = root;
    // The hit point lies at distance r from the centre, so dividing by r yields a unit normal
    // without a square root.
    n = (m + d * static_cast<btScalar>(root)) / static_cast<btScalar>(r);
    return true;
}

// Tests the side and then the two cap spheres, keeping the nearest hit in `best`. `t` and the
// return value are settled only at the end, but `n` is overwritten whenever a nearer hit turns up.
bool LocalCapsule(int axis, double r, double halfHeight, const btVector3& p, const btVector3& d, double maxT,
                  double& t, btVector3& n) {
    btVector3 e(0, 0, 0);
    e[axis] = 1;
    // Starting inside (closer than r to the core segment) is no hit.
    const double along = std::clamp(static_cast<double>(p[axis]), -halfHeight, halfHeight);
    if ((p - e * static_cast<btScalar>(along)).length2() <= r * r) return false;
    bool found = false;
    double best = maxT;
    // The side: an infinite cylinder, kept where it lies between the caps.
    const btVector3 pp = p - e * p[axis], dp = d - e * d[axis];
    const double a = dp.dot(dp), b = pp.dot(dp), q = pp.dot(pp) - r * r;
    // With the axis component removed this is the sphere's quadratic in two dimensions. A tiny `a`
    // means the ray runs along the axis, and q <= 0 that it starts within the endless cylinder; in
    // both cases only the caps can be entered from outside.
    if (a > 1e-18 && q > 0) {
        const double disc = b * b - a * q;
        if (disc >= 0) {
            const double root = (-b - std::sqrt(disc)) / a;
            // Position of the hit along the axis; beyond halfHeight the cylinder is not part of
            // the capsule and the caps decide.
            const double h = p[axis] + d[axis] * root;
            if (root >= 0 && root <= best && std::fabs(h) <= halfHeight) {
                best = root;
                n = (pp + dp * static_cast<btScalar>(root)) / static_cast<btScalar>(r);
                found = true;
            }
        }
    }
    for (double side : {-halfHeight, halfHeight}) {
        double ts;
        btVector3 ns;
        // `best` is passed as the limit, so a cap only counts where it is reached no later than
        // the side.
        if (LocalSphere(e * static_cast<btScalar>(side), r, p, d, best, ts, ns) && ts <= best) {
            // Only the outer half of each cap belongs to the capsule's surface.
            const double h = p[axis] + d[axis] * ts;
            if ((side < 0 && h <= side) || (side > 0 && h >= side)) {
                best = ts;
                n = ns;
                found = true;
            }
        }
    }
    if (found) t = best;
    return found;
}

// Tests one shape against the segment and reports a hit no farther than maxFraction. Boxes,
// spheres and capsules use the exact tests above; other shapes go through Bullet. `out` is written
// only when there is a hit.
bool RayShape(const btCollisionObject* owner, const btCollisionShape* shape, const btTransform& world,
              const btVector3& from, const btVector3& to, btScalar maxFraction, unsigned flags, ShapeHit& out) {
    const int type = shape->getShapeType();
    if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE) {
        // The transform only rotates and moves, so lengths keep their ratio and a fraction found
        // in local space holds for the world segment too.
        const btVector3 p = world.invXform(from), d = world.invXform(to) - p;
        double t = 0;
        btVector3 n;
        bool hit = false;
        if (type == BOX_SHAPE_PROXYTYPE) {
            // Bullet stores a box's half extents with the margin already taken off; this call adds
            // it back to give the full size.
            hit = LocalBox(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), p, d, maxFraction, t, n);
        } else if (type == SPHERE_SHAPE_PROXYTYPE) {
            hit = LocalSphere(btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), p, d,
                              maxFraction, t, n);
        } else {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            hit = LocalCapsule(capsule->getUpAxis(), capsule->getRadius(), capsule->getHalfHeight(), p, d, maxFraction,
                               t, n);
        }
        if (!hit) return false;
        out.fraction = static_cast<btScalar>(t);
        out.normal = world.getBasis() * n;
        out.triangle = -1;
        return true;
    }
    // Meshes and hulls: Bullet's own test of this one shape.
    struct Nearest : btCollisionWorld::RayResultCallback {
        btTransform world;
        ShapeHit hit;
        bool found = false;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // Hits on a mesh do not arrive sorted by distance, so a farther one must not replace a
            // nearer one.
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            hit.fraction = r.m_hitFraction;
            hit.normal = normalInWorldSpace ? r.m_hitNormalLocal : world.getBasis() * r.m_hitNormalLocal;
            const auto* info = r.m_localShapeInfo;
            // Without a mesh part there is no triangle to name; -1 makes MakeHit leave out the
            // triangle data.
            hit.triangle = (info && info->m_shapePart >= 0) ? info->m_triangleIndex : -1;
            found = true;
            return m_closestHitFraction;
        }
    } nearest;
    nearest.world = world;
    // Starting from the caller's limit instead of 1 drops anything beyond a hit that is already
    // known.
    nearest.m_closestHitFraction = maxFraction;
    nearest.m_flags = flags;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(owner), shape, world, nearest);
    if (!nearest.found) return false;
    out = nearest.hit;
    return true;
}

// Walks the query trees of the filter's layers along the ray and tests every accepted collider's
// shape. `onHit(collider, hit)` returns the fraction beyond which nothing more is wanted (1 to see
// everything).
template <typename OnHit>
void CastRay(physics_internal::QueryTrees& trees, const btVector3& from, const btVector3& to, QueryFilter filter,
             unsigned flags, OnHit onHit) {
    // Shrinks as onHit narrows the search, so shapes tested later are cut off at the nearest hit
    // so far. The tree walk itself is not shortened by it.
    btScalar limit = 1;
    auto test = [&](Collider* c, const btCollisionObject* owner, const btCollisionShape* shape, const btTransform& t) {
        ShapeHit hit;
        if (RayShape(owner, shape, t, from, to, limit, flags, hit)) limit = onHit(c, hit);
    };
    // Must come before the walk, or objects that moved or changed layer would be looked up under
    // their old box or tree.
    trees.RefreshIfStale();
    trees.RayTest(from, to, filter.mask, [&](const btCollisionObject* obj) {
        auto* p = static_cast<const Proxy*>(obj->getUserPointer());
        if (!p) return;
        if (p->kind != ProxyKind::Body) {
            if (filter.Accept(p->collider)) test(p->collider, obj, obj->getCollisionShape(), obj->getWorldTransform());
            return;
        }
        const auto& bs = Access::Slot(*p->body);
        // A body's children and its compound's child shapes share one numbering, so index i must
        // name the same collider in both.
        for (size_t i = 0; i < bs.children.size(); ++i) {
            Collider* c = bs.children[i];
            if (!filter.Accept(c)) continue;
            const int index = static_cast<int>(i);
            test(c, obj, bs.compound->getChildShape(index), obj->getWorldTransform() * bs.compound->getChildTransform(index));
        }
    });
}

unsigned RayFlags(bool backfaces) {
    // Back faces per the setting; hulls by GJK, which is exact where the default cast is not.
    unsigned flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    if (!backfaces) flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    return flags;
}

}  // namespace

bool PhysicsWorld::Impl::PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    Vector3& dir, float& length) {
    // Written as a negation so that a NaN distance is refused as well.
    if (!(maxDistance > 0) || colliders.empty()) return false;
    dir = direction.normalized();
    if (dir.sqrMagnitude() == 0) return false;
    // Pending changes have to reach the world before its bounds are read below.
    SyncIfStale();
    // Clip to the box around everything: an endless ray becomes a finite one whose hit fraction keeps
    // its precision at the scale of the scene.
    btVector3 mn, mx;
    broadphase.getBroadphaseAabb(mn, mx);
    // The padding gives a flat scene some thickness and keeps surfaces on the border inside. For a
    // diagonal of 100 it is 0.1 + 0.1 = 0.2.
    const btScalar pad = 0.1f + 1e-3f * (mx - mn).length();
    mn -= btVector3(pad, pad, pad);
    mx += btVector3(pad, pad, pad);
    // The same slab method as LocalBox, but along a unit direction, so t is a distance. t0 begins
    // at 0, which makes a box wholly behind the origin fail the t0 > t1 check.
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
    // Only the far end is clipped. The ray still starts at the origin, so fraction times length
    // stays the distance from there.
    length = static_cast<float>(t1);
    return length > 0;
}

// Turns a fraction and a normal into the public hit record. `length` must be the clipped length
// the ray was cast with, since the fraction refers to it. Triangle, barycentric and uv fields are
// filled only for hits on a triangle mesh.
RaycastHit PhysicsWorld::Impl::MakeHit(Collider* c, float fraction, const btVector3& normal, int triangle,
                                       const Vector3& origin, const Vector3& dir, float length) const {
    RaycastHit hit;
    hit.distance = fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(normal).normalized();
    hit.collider = c;
    hit.rigidbody = Access::Slot(*c).body;
    // A collider that belongs to a body reports the body's transform, not its own.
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
    // Zero when the corners lie on one line. The weights then stay at 1, 0, 0, the first corner,
    // instead of dividing by zero.
    const double denom = d00 * d11 - d01 * d01;
    double b1 = 0, b2 = 0;
    if (std::fabs(denom) > 1e-30) {
        // Cramer's rule for e2 = b1*e0 + b2*e1. With e0 = (2, 0, 0), e1 = (0, 2, 0) and e2 = (0.5,
        // 1, 0), denom is 16, b1 = 4 / 16 = 0.25 and b2 = 8 / 16 = 0.5, which leaves 0.25 for b0.
        b1 = (d11 * d20 - d01 * d21) / denom;
        b2 = (d00 * d21 - d01 * d20) / denom;
    }
    const double b0 = 1.0 - b1 - b2;
    hit.barycentricCoordinate = Vector3(static_cast<float>(b0), static_cast<float>(b1), static_cast<float>(b2));
    // The cast and the dereference hold because TriangleCorners has already established a
    // MeshCollider with a mesh.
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
    Collider* best = nullptr;
    ShapeHit nearest;
    CastRay(w.queryTrees, ToBt(origin), ToBt(origin + dir * length),
            QueryFilter{layerMask, HitsTriggers(triggers, hitTriggers_)}, RayFlags(hitBackfaces_),
            [&](Collider* c, const ShapeHit& h) {
                if (!best || h.fraction < nearest.fraction) {
                    best = c;
                    nearest = h;
                }
                // Becomes CastRay's new limit, so later shapes only compete within the nearest
                // hit.
                return nearest.fraction;
            });
    if (!best) return false;
    // `hit` may be null when the caller only wants a yes or no; the costlier record is then not
    // built.
    if (hit) *hit = w.MakeHit(best, nearest.fraction, nearest.normal, nearest.triangle, origin, dir, length);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
    Impl& w = *impl_;
    std::vector<RaycastHit> out;
    Vector3 dir;
    float length = 0;
    if (!w.PrepareRay(origin, direction, maxDistance, dir, length)) return out;
    std::vector<std::pair<Collider*, ShapeHit>> hits;
    CastRay(w.queryTrees, ToBt(origin), ToBt(origin + dir * length),
            QueryFilter{layerMask, HitsTriggers(triggers, hitTriggers_)}, RayFlags(hitBackfaces_),
            [&](Collider* c, const ShapeHit& h) {
                hits.emplace_back(c, h);  // each collider is tested once, so this is its nearest hit
                return btScalar(1);
            });
    // Hits arrive in the order of the tree walk, so they are sorted by distance here. The order
    // among equal distances is unspecified.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.second.fraction < b.second.fraction; });
    out.reserve(hits.size());
    for (const auto& [c, h] : hits) out.push_back(w.MakeHit(c, h.fraction, h.normal, h.triangle, origin, dir, length));
    return out;
}

// Puts a temporary sphere into a contact test against the world and collects each accepted
// collider once, in no particular order. The probe is never added to the world.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    Impl& w = *impl_;
    // The negation also turns away a NaN radius; a radius of 0 is allowed and raised to a tiny
    // sphere below.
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
            // Bullet also reports points that are near but still apart; a positive distance is
            // such a gap, not an overlap.
            if (cp.getDistance() > 0) return 0;
            // The probe can be on either side of the contact, so the other object and its child
            // index must be taken from the same side.
            const bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* o = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            auto* p = static_cast<const Proxy*>(o->getUserPointer());
            if (!p) return 0;
            Collider* c = w.ResolveContact(*p, probeFirst ? i1 : i0);
            // One collider can produce several contact points, hence the search for duplicates.
            // Accept runs here because needsCollision lets every body through.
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
