#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/core/SafeList.h"
#include "engine/render/Renderer.h"

namespace ringside {

/// Where particles start and which way they fly, before `shapeScale`.
enum class EmitterShape {
    /// From inside a unit sphere, outwards.
    Sphere,
    /// From the edge of a unit circle in the xy plane, outwards.
    Circle,
    /// From the origin, within `coneAngle` of +y.
    Cone,
    /// From inside a unit cube, along +y.
    Box,
};

/// Emits, moves and draws flat particles, all of them in one draw call. It needs no material.
///
/// A start value is a pair, from between which each particle draws its own. The object's scale stretches the shape and
/// may mirror the particles; it changes their sizes and speeds only under `scalesWithObject`.
class ParticleSystem : public Renderer {
public:
    struct Burst {
        static void Describe(Class<Burst>& c) { c.Field("time", &Burst::time).Field("count", &Burst::count); }

        float time = 0;
        int count = 0;
    };

    static void Describe(Class<ParticleSystem>& c);

    /// The frame's step: advances every playing system by the frame's game time.
    static void AdvanceAll();

    /// Goes on after a pause, or else starts from the beginning. Nothing happens to a system that plays already.
    void Play();
    void Pause();
    /// Also removes the particles. Disabling the system does this.
    void Stop();
    /// Advances by hand and leaves the system paused.
    void Simulate(float seconds);

    /// A system stops playing by itself once it has emitted everything and its last particle has died.
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    /// Whether it has particles or will emit more.
    bool HasLife() const { return _state != State::Stopped && !IsSpent(); }
    int GetParticleCount() const { return static_cast<int>(_particles.size()); }

    void Submit(const View& view, std::vector<DrawItem>& items) override;

    bool playOnAwake = true;
    bool loop = false;
    /// Of the emission, or of one round of it.
    float duration = 1;
    float startDelay = 0;
    float simulationSpeed = 1;

    /// Particles a second.
    float rate = 0;
    std::vector<Burst> bursts;
    int maxParticles = 1000;

    EmitterShape shape = EmitterShape::Sphere;
    Vector3 shapeScale = {1, 1, 1};
    /// In degrees.
    float coneAngle = 25;

    Vector2 startLifetime = {1, 1};
    Vector2 startSpeed = {0, 0};
    Vector2 startSize = {1, 1};
    /// Degrees, anticlockwise.
    Vector2 startRotation = {0, 0};
    /// Width and height, as multiples of the size.
    Vector2 proportions = {1, 1};
    Color startColor = Color::White();

    /// In the particles' space.
    Vector3 acceleration;
    /// The share of its speed that a particle loses in a second.
    float drag = 0;
    /// These run from 0 to 1, and multiply.
    Gradient colorOverLife;
    Ref<AnimationCurve> sizeOverLife;

    /// Particles stay behind when the object moves.
    bool worldSpace = false;
    bool scalesWithObject = false;
    /// Otherwise they lie in the xy plane of their space.
    bool faceCamera = true;
    /// Turns each particle along its flight and lengthens it by this many seconds of that.
    float stretch = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    struct Particle {
        Vector3 position;
        /// From 0 to 1.
        float age;
        Vector3 velocity;
        float agePerSecond;
        float size;
        /// In radians.
        float rotation;
    };

    struct Enabled : SafeList<Ref<ParticleSystem>> {};

    bool IsSpent() const { return _particles.empty() && !loop && _time > startDelay + duration; }
    /// From the emitter to the world.
    Matrix4 GetEmitterMatrix() const;

    void Advance(float seconds);
    void MoveParticles(float seconds);
    /// How many particles are due from the beginning until `time`.
    double CountDueBy(double time) const;
    void Emit(int count);
    void AddQuad(const Particle& particle, const Matrix4& toMesh, const glm::mat3& facing);

    std::vector<Particle> _particles;
    /// Since the play began, the delay included.
    double _time = 0;
    State _state = State::Stopped;
    Enabled::Ticket _enabledTicket = 0;
    Ref<Mesh> _mesh;
};

}  // namespace ringside
