/*
 * Simulates particles on the CPU and turns them into a mesh of quads. Update passes the frame time
 * to Simulate, which cuts it into short steps; each step emits, moves and then removes particles.
 * Emission runs through Emit, which enforces the particle cap, and SpawnOne, which rolls the
 * starting values. Positions are stored in world or object space according to the settings, so
 * stepping, mesh building and bounds each convert where they need the other space.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> r;
    static StaticReset reset([] { r.clear(); });
    return r;
}
uint32_t g_seedCounter = 0x1234567u;

// Two unit vectors perpendicular to a and to each other.
void Basis(const Vector3& a, Vector3& u, Vector3& v) {
    // The reference must not be nearly parallel to a, or the cross product would shrink to
    // nothing; near the vertical it switches from up to right.
    const Vector3 ref = std::fabs(a.y) < 0.9f ? Vector3::up() : Vector3::right();
    u = Vector3::Cross(ref, a).normalized();
    v = Vector3::Cross(a, u).normalized();
}
}  // namespace

// Each system steps the shared counter, so systems created one after another get different random
// sequences.
ParticleSystem::ParticleSystem() : rng_(g_seedCounter += 0x9E3779B9u) { mesh_ = Mesh::Create("Particles"); mesh_->MarkDynamic(); }

ParticleSystem::~ParticleSystem() = default;

const std::vector<ParticleSystem*>& ParticleSystem::all() { return Registry(); }

float ParticleSystem::Rand01() {
    // xorshift32: particles must not draw from the game's injectable random source, or a visual
    // effect would change a test's fixed sequence of game decisions.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, and dividing by their maximum makes both 0 and 1
    // possible results.
    return (rng_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleSystem::Start() {
    // At Start rather than Awake, so a template can still set the fields after adding the component.
    if (settings_.playOnAwake && !playing_ && particles_.empty()) Play();
}

void ParticleSystem::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

// Only leaves the list; the particles, clock and play state are kept.
void ParticleSystem::OnDisable() { std::erase(Registry(), this); }

void ParticleSystem::Play() {
    // Calling this while already emitting does nothing, so repeated calls don't repeat the burst.
    if (!playing_ || !emitting_) {
        if (!playing_) time_ = 0;
        playing_ = true;
        emitting_ = true;
        emitDebt_ = 0;
        if (settings_.burstCount > 0) Emit(settings_.burstCount);
    }
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // Particles beyond maxParticles are dropped, not queued. Works whether or not the system is
    // playing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    const ParticleSettings& s = settings_;
    // A zero axis can't be normalized, so it falls back to up.
    const Vector3 axis = s.axis.sqrMagnitude() > 0 ? s.axis.normalized() : Vector3::up();
    Vector3 u, v;
    Basis(axis, u, v);
    Vector3 pos, dir;
    switch (s.shape) {
        case ParticleShape::Cone: {
            // The square root spreads starts evenly over the disc's area; a plain random radius
            // would crowd the centre.
            const float a = Rand01() * 2 * Mathf::PI, r = std::sqrt(Rand01());
            const Vector3 radial = u * std::cos(a) + v * std::sin(a);
            pos = radial * (r * s.radius);
            // Particles leave the disc tilted outwards in proportion to where they start.
            const float tilt = std::tan(Mathf::Clamp(s.angle, 0.0f, 89.0f) * Mathf::Deg2Rad) * r;
            dir = (axis + radial * tilt).normalized();
            break;
        }
        case ParticleShape::Sphere: {
            Vector3 d;
            // Draws points in a cube until one falls inside the unit ball, which gives an even
            // spread in all directions. Points almost at the centre are refused because they have
            // no usable direction.
            do {
                d = Vector3(Rand01() * 2 - 1, Rand01() * 2 - 1, Rand01() * 2 - 1);
            } while (d.sqrMagnitude() > 1 || d.sqrMagnitude() < 1e-6f);
            dir = d.normalized();
            pos = d * s.radius;
            break;
        }
        case ParticleShape::Box: {
            // The box lies along the object's own axes; the axis setting only gives the direction
            // of travel.
            pos = Vector3((Rand01() - 0.5f) * s.boxSize.x, (Rand01() - 0.5f) * s.boxSize.y,
                          (Rand01() - 0.5f) * s.boxSize.z);
            dir = axis;
            break;
        }
    }
    Particle p;
    const float speed = Range(s.startSpeedMin, s.startSpeedMax);
    if (s.simulationSpace == ParticleSpace::World && gameObject()) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // The minimum keeps lifetime above zero, since BuildMesh divides age by it.
    p.lifetime = std::max(0.01f, Range(s.startLifetimeMin, s.startLifetimeMax));
    p.size = Range(s.startSizeMin, s.startSizeMax);
    p.rotation = Rand01() * 2 * Mathf::PI;
    p.phase = Rand01() * 2 * Mathf::PI;
    p.color = Color::Lerp(s.startColorA, s.startColorB, Rand01());
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) return;
    // Long frames (a hitch, a fixed large step) run as short steps, so a stream stays a stream
    // instead of bunching; ten seconds is as far as an effect needs to catch up.
    constexpr float kStep = 1.0f / 30.0f;
    dt = std::min(dt, 10.0f);
    // A dt of 0.05 runs as one step of 0.033 and a last one of about 0.017.
    while (dt > kStep) {
        Step(kStep);
        dt -= kStep;
    }
    Step(dt);
}

void ParticleSystem::Step(float dt) {
    const ParticleSettings& s = settings_;
    if (playing_) {
        time_ += dt;
        if (emitting_) {
            // Carries the fraction of a particle over to later steps. At 10 per second and steps
            // of 1/60 s each adds 0.167, so one particle appears about every sixth step; without
            // the carry none ever would.
            emitDebt_ += s.rateOverTime * dt;
            const int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
        if (time_ >= s.duration) {
            if (s.loop) {
                // Keeps the overshoot, so 5.02 s into a 5 s loop continues at 0.02. The minimum
                // divisor guards against a zero duration.
                time_ = std::fmod(time_, std::max(s.duration, 1e-3f));
                if (s.burstCount > 0 && emitting_) Emit(s.burstCount);
            } else {
                // A one-shot system stops emitting here but still counts as playing until its last
                // particle is gone.
                emitting_ = false;
            }
        }
    }
    Vector3 gravity = Vector3(0, -9.81f * s.gravityModifier, 0);
    // Local particles need gravity in object space, so that they still fall towards the world's
    // down when the object is tilted.
    if (s.simulationSpace == ParticleSpace::Local && gameObject()) gravity = transform()->InverseTransformDirection(gravity);
    Vector3 side, side2;
    Basis(Vector3::up(), side, side2);
    // With a drag of 2 and a step of 1/30 s, 93% of the velocity is kept. The floor at zero stops
    // strong drag from reversing the motion.
    const float keep = std::max(0.0f, 1.0f - s.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        // Resting particles keep ageing, so they still fade and expire, but no longer move or
        // turn.
        if (p.resting) continue;
        p.velocity = (p.velocity + gravity * dt) * keep;
        Vector3 drift;
        if (s.wobble != 0) {
            const float w = p.age * s.wobbleFrequency * 2 * Mathf::PI + p.phase;
            // Drift is added to the position and not to the velocity, so it neither builds up nor
            // is slowed by drag. The random phase keeps neighbours from swaying in unison.
            drift = (side * std::sin(w) + side2 * std::cos(w * 0.7f)) * s.wobble;
        }
        p.position += (p.velocity + drift) * dt;
        p.rotation += dt * 0.8f;
        // Both heights are infinite by default, which skips the space conversion for effects that
        // don't use them.
        if (std::isfinite(s.surfaceY) || std::isfinite(s.floorY)) {
            const bool local = s.simulationSpace == ParticleSpace::Local && gameObject();
            Vector3 w = local ? transform()->TransformPoint(p.position) : p.position;
            // Setting the age to the full lifetime lets the erase at the end of this step remove
            // it, without disturbing the loop.
            if (w.y >= s.surfaceY) p.age = p.lifetime;
            if (w.y < s.floorY) {
                w.y = s.floorY;
                p.position = local ? transform()->InverseTransformPoint(w) : w;
                p.velocity = Vector3::zero();
                p.resting = true;
            }
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

MaterialPtr ParticleSystem::material() const {
    if (material_) return material_;
    // A built-in material per style and blend, shared by all systems that did not set their own.
    static MaterialPtr defaults[3][2];
    MaterialPtr& m = defaults[static_cast<int>(settings_.style)][settings_.additive ? 1 : 0];
    if (!m) {
        m = Material::Create(settings_.additive ? "Particles/Additive" : "Particles", "Default-Particle");
        m->SetFloat("_ParticleStyle", static_cast<float>(static_cast<int>(settings_.style)));
    }
    return m;
}

// Sorts indices rather than the particles, farthest first, so that blending layers correctly. The
// same mesh is refilled on each call, so the returned contents last only until the next one.
const MeshPtr& ParticleSystem::BuildMesh(const Vector3& viewer) {
    const ParticleSettings& s = settings_;
    const size_t n = particles_.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    Vector3 eye = viewer;
    // The viewer is brought into the space the positions are stored in, so distances compare like
    // with like.
    if (s.simulationSpace == ParticleSpace::Local && gameObject()) eye = transform()->InverseTransformPoint(viewer);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return (particles_[a].position - eye).sqrMagnitude() > (particles_[b].position - eye).sqrMagnitude();
    });
    std::vector<Vector3> pos;
    std::vector<Vector2> uv, uv2;
    std::vector<Color32> col;
    std::vector<uint32_t> idx;
    pos.reserve(n * 4);
    uv.reserve(n * 4);
    uv2.reserve(n * 4);
    col.reserve(n * 4);
    idx.reserve(n * 6);
    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (size_t i : order) {
        const Particle& p = particles_[i];
        const float life = p.age / p.lifetime;
        float alpha = 1.0f;
        if (s.fadeIn > 0 && life < s.fadeIn) alpha = life / s.fadeIn;
        // The smaller of the two fades wins where they overlap. With fadeOut 0.3, a particle at
        // 0.85 of its life has alpha 0.5.
        if (s.fadeOut > 0 && life > 1 - s.fadeOut) alpha = std::min(alpha, (1 - life) / s.fadeOut);
        Color c = p.color;
        c.a *= Mathf::Clamp01(alpha);
        const float size = p.size * Mathf::Lerp(1.0f, s.sizeAtEnd, life);
        const uint32_t base = static_cast<uint32_t>(pos.size());
        for (const auto& k : kCorners) {
            // All four vertices sit at the particle's centre; uv carries the corner signs and uv2
            // the size and rotation, from which the billboard is spread when drawn.
            pos.push_back(p.position);
            uv.push_back({k[0], k[1]});
            uv2.push_back({size, p.rotation});
            col.push_back(Color32(c));
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_->SetVertices(std::move(pos));
    mesh_->SetUVs(std::move(uv));
    mesh_->SetUV2(std::move(uv2));
    mesh_->SetColors(std::move(col));
    mesh_->SetTriangles(std::move(idx));
    return mesh_;
}

Bounds ParticleSystem::bounds() const {
    Bounds b;
    bool first = true;
    float maxSize = 0;
    for (const Particle& p : particles_) {
        Vector3 w = p.position;
        if (settings_.simulationSpace == ParticleSpace::Local && gameObject()) w = transform()->TransformPoint(w);
        if (first) {
            b = Bounds(w, Vector3::zero());
            first = false;
        } else {
            b.Encapsulate(w);
        }
        // Size runs between the start size and that times sizeAtEnd, so the larger of the two
        // covers the whole life: 0.1 with sizeAtEnd 2 counts as 0.2.
        maxSize = std::max(maxSize, p.size * std::max(1.0f, settings_.sizeAtEnd));
    }
    // Without particles the box shrinks to the object's position.
    if (first && gameObject()) b = Bounds(transform()->position(), Vector3::zero());
    b.Expand(maxSize);
    return b;
}

}  // namespace engine
