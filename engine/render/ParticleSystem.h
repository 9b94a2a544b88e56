#pragma once
// CPU particles drawn as camera-facing soft round billboards. Set the fields of main(), then Play();
// Update advances them by frame time. Emission shapes: a cone (around `axis`, spreading by `angle`
// from a disc of `radius`), a sphere (outwards from inside `radius`) or a box (`boxSize`, moving along
// `axis`). Directions, the axis and positions are in the object's space; with World simulation the
// particles stay where they were emitted when the object moves.
// The system draws itself (no MeshRenderer needed), in the transparent pass, on its object's layer.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class ParticleShape { Cone, Sphere, Box };
enum class ParticleSpace { Local, World };
// How each billboard looks when no texture is set: a soft dot, a bubble (rim and highlight), a flake.
enum class ParticleStyle { SoftDot = 0, Bubble = 1, Flake = 2 };

struct ParticleSettings {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;  // starts playing before its first Update unless already started
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::World;

    float startLifetimeMin = 2.0f, startLifetimeMax = 2.0f;
    float startSpeedMin = 1.0f, startSpeedMax = 1.0f;
    float startSizeMin = 0.1f, startSizeMax = 0.1f;
    Color startColorA = Color::white(), startColorB = Color::white();  // each particle: a random mix
    float gravityModifier = 0.0f;  // times 9.81 units/s^2 downwards
    float drag = 0.0f;             // velocity lost per second, as a fraction
    float wobble = 0.0f;           // sideways drift amplitude (units/s), as bubbles weave
    float wobbleFrequency = 2.0f;

    float rateOverTime = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // emitted at once when the system starts playing

    ParticleShape shape = ParticleShape::Cone;
    Vector3 axis{0, 1, 0};
    float angle = 25.0f;  // degrees, cone half-angle
    float radius = 0.1f;
    Vector3 boxSize{1, 1, 1};

    // World heights: particles rising through surfaceY end there (bubbles pop at the water surface);
    // particles falling to floorY stop and rest there for the rest of their life (food on the sand).
    float surfaceY = Mathf::Infinity;
    float floorY = Mathf::NegativeInfinity;

    float sizeAtEnd = 1.0f;  // size multiplier reached at the end of a particle's life
    float fadeIn = 0.1f;     // fractions of the life spent fading in and out
    float fadeOut = 0.3f;
    ParticleStyle style = ParticleStyle::SoftDot;
    bool additive = false;
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    float rotation = 0;
    float phase = 0;
    Color color;
    bool resting = false;  // reached floorY
};

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    static const std::vector<ParticleSystem*>& all();

    ParticleSettings& main() { return settings_; }
    const ParticleSettings& main() const { return settings_; }

    void Play();
    // Stops emitting; live particles finish their lives unless clear.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    // Advances by dt seconds (Update does this with the frame time); long spans run in short steps.
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // The material drawn with (a built-in "Particles" material unless set); its "_BaseColorMap", if
    // any, replaces the style's procedural shape.
    MaterialPtr material() const;
    void SetMaterial(MaterialPtr m) { material_ = std::move(m); }

    // Renderer side: billboard corners for this frame, back to front from the viewer. Positions are in
    // world space for World simulation, object space for Local.
    const MeshPtr& BuildMesh(const Vector3& viewerWorldPosition);
    Bounds bounds() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Rand01();
    float Range(float a, float b) { return a + (b - a) * Rand01(); }
    void SpawnOne();
    void Step(float dt);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_;
    MaterialPtr material_;
    MeshPtr mesh_;
};

}  // namespace engine
