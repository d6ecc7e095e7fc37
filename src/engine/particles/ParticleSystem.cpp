/*
 * Simulates particles on the CPU and rebuilds one mesh of quads from them whenever a view asks.
 * `AdvanceAll` steps the playing systems; each step moves the living particles, then emits as many
 * as came due in it. What is due is a pure function of the time since the play began, so no
 * remainder is carried between steps. Particles live in the world's space or the emitter's: `Emit`
 * applies the emitter's matrix in the first case, `Submit` in the second, never both.
 */
#include "engine/particles/ParticleSystem.h"

#include <numbers>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace ringside {
namespace {

// Holds whatever `maxParticles` says.
constexpr int particleLimit = 100'000;

// A start within the unit shape and a direction of length 1, before `Emit` applies scale, speed
// and the emitter's matrix.
struct Launch {
    Vector3 position;
    Vector3 direction;
};

Launch DrawLaunch(EmitterShape shape, float coneAngle, Random& random) {
    const float turn = random.Range(0, 2 * std::numbers::pi_v<float>);
    // The point of the unit sphere at height `y`, turned by `turn`. Equal bands of height have
    // equal areas on a sphere, so an even draw of `y` spreads the directions evenly. The `max`
    // keeps rounding from giving `sqrt` a negative number.
    const auto towardsHeight = [&](float y) {
        const float radius = std::sqrt(std::max(1 - y * y, 0.f));
        return Vector3(radius * std::cos(turn), y, radius * std::sin(turn));
    };
    switch (shape) {
        case EmitterShape::Circle: return {{std::cos(turn), std::sin(turn), 0}, {std::cos(turn), std::sin(turn), 0}};
        case EmitterShape::Cone: return {{}, towardsHeight(random.Range(std::cos(glm::radians(coneAngle)), 1))};
        case EmitterShape::Box:
            return {Vector3{random.Fraction(), random.Fraction(), random.Fraction()} - 0.5f, {0, 1, 0}};
        case EmitterShape::Sphere: break;
    }
    const Vector3 direction = towardsHeight(random.Range(-1, 1));
    // The cube root fills the ball evenly instead of crowding its centre: a draw of 0.125 gives
    // radius 0.5, and the inner half of the radius does hold an eighth of the volume.
    return {direction * std::cbrt(random.Fraction()), direction};
}

}  // namespace

void ParticleSystem::Describe(Class<ParticleSystem>& c) {
    c.Base<Renderer>()
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("rate", &ParticleSystem::rate)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeScale", &ParticleSystem::shapeScale)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("proportions", &ParticleSystem::proportions)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("acceleration", &ParticleSystem::acceleration)
        .Field("drag", &ParticleSystem::drag)
        .Field("colorOverLife", &ParticleSystem::colorOverLife)
        .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("scalesWithObject", &ParticleSystem::scalesWithObject)
        .Field("faceCamera", &ParticleSystem::faceCamera)
        .Field("stretch", &ParticleSystem::stretch)
        .Field("maskInteraction", &ParticleSystem::maskInteraction)
        .PlainProperty("isPlaying", &ParticleSystem::IsPlaying)
        .PlainProperty("particleCount", &ParticleSystem::GetParticleCount)
        .Method<&ParticleSystem::Play>("Play")
        .Method<&ParticleSystem::Pause>("Pause")
        .Method<&ParticleSystem::Stop>("Stop")
        .Method<&ParticleSystem::Simulate>("Simulate")
        .Holds(&ParticleSystem::_mesh);
}

void ParticleSystem::AdvanceAll() {
    Service<Enabled>().ForEach([](const Ref<ParticleSystem>& system) {
        if (!system->IsPlaying()) return;
        system->Advance(Clock::DeltaTime());
        // Tested after the step, so a system stops in the very frame in which its last particle
        // dies.
        if (system->IsSpent()) system->_state = State::Stopped;
    });
}

void ParticleSystem::Play() {
    if (!IsActiveAndEnabled()) return;
    // Only a stopped system starts over; a paused one keeps its time and particles. The time is
    // reset here because a system that ran out by itself still has its old one.
    if (std::exchange(_state, State::Playing) == State::Stopped) _time = 0;
}

void ParticleSystem::Pause() {
    // A stopped system must not become paused, or the next `Play` would go on from its old time.
    if (IsPlaying()) _state = State::Paused;
}

void ParticleSystem::Stop() {
    _state = State::Stopped;
    _time = 0;
    _particles.clear();
}

void ParticleSystem::Simulate(float seconds) {
    if (!IsActiveAndEnabled()) return;
    // One single step, however long, and `simulationSpeed` applies to it too.
    Advance(seconds);
    _state = State::Paused;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    _enabledTicket = Service<Enabled>().Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Service<Enabled>().RemoveTicket(_enabledTicket);
    Stop();
}

Matrix4 ParticleSystem::GetEmitterMatrix() const {
    Matrix4 matrix = GetTransform().GetWorldMatrix();
    if (scalesWithObject) return matrix;
    // Takes the scale out of the three axes but keeps their directions, so a mirrored object still
    // mirrors: a scale of (2, -3, 1) leaves axes of length 1 with y flipped. The position in the
    // fourth column stays.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] = Vector4(Normalized(Vector3(matrix[axis])), 0);
    return matrix;
}

void ParticleSystem::Advance(float seconds) {
    seconds *= simulationSpeed;
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0) || std::isinf(seconds)) return;
    MoveParticles(seconds);
    const double dueBefore = CountDueBy(_time);
    _time += seconds;
    // The difference of two running totals, so fractions are not lost: at a rate of 10 and steps
    // of 0.25 s the totals are 2, 5, 7 and 10, and the steps emit 2, 3, 2 and 3. New particles
    // come after the move and so start at age 0.
    Emit(TruncateToInt(CountDueBy(_time) - dueBefore));
}

void ParticleSystem::MoveParticles(float seconds) {
    const Vector3 gain = acceleration * seconds;
    // Exponential, so that the loss does not depend on the frame rate: a drag of 1 leaves about
    // 37% of the speed after a second, in however many steps.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : _particles) {
        particle.velocity = particle.velocity * kept + gain;
        particle.position += particle.velocity * seconds;
        particle.age += particle.agePerSecond * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return !(particle.age < 1); });
}

double ParticleSystem::CountDueBy(double time) const {
    time -= startDelay;
    // A duration of zero or less emits nothing, which also guards the division below.
    if (!(time > 0) || !(duration > 0)) return 0;
    if (!loop) time = std::min<double>(time, duration);

    double count = std::floor(rate * time + timeTolerance);
    for (const Burst& burst : bursts) {
        // One burst for each round that has reached its time. In a loop of 2 s, a burst of 10 at
        // 0.5 s has come twice by 3 s: 2.5 / 2 rounds up to 2, so 20 are due. Without a loop, a
        // burst set at the very end of the duration never comes.
        if (burst.time < time) count += burst.count * std::ceil((time - burst.time) / duration);
    }
    return count;
}

void ParticleSystem::Emit(int count) {
    // What does not fit is dropped, not postponed: with 990 of 1000 alive, 50 due particles become
    // 10. The result is negative when `maxParticles` was lowered below the number alive.
    count = std::min(count, std::clamp(maxParticles, 0, particleLimit) - GetParticleCount());
    if (count <= 0) return;

    Random& random = Service<Random>();
    const auto draw = [&](Vector2 range) { return random.Range(range.x, range.y); };
    const Matrix4 toSpace = worldSpace ? GetEmitterMatrix() : Matrix4();
    // Without `scalesWithObject` the matrix carries no scale, so the shape gets it here. It is
    // taken as absolute because the matrix still does the mirroring.
    const Vector3 spread = shapeScale * (scalesWithObject ? Vector3(1) : abs(GetTransform().GetWorldScale()));
    // Differs from 1 only in world space under `scalesWithObject`. In the emitter's space the size
    // is scaled at drawing instead.
    const float sizeFactor = length(Vector3(toSpace[1]));
    while (count-- > 0) {
        const Launch launch = DrawLaunch(shape, coneAngle, random);
        // Positions take the matrix with w = 1, velocities with w = 0, so that the emitter's place
        // does not add to the speed. A lifetime of 2 s gives 0.5 of age a second; the lower bound
        // avoids a division by zero.
        _particles.push_back({
            .position = toSpace * Vector4(launch.position * spread, 1),
            .age = 0,
            .velocity = toSpace * Vector4(launch.direction * draw(startSpeed), 0),
            .agePerSecond = 1 / std::max(draw(startLifetime), 1e-4f),
            .size = draw(startSize) * sizeFactor,
            .rotation = glm::radians(draw(startRotation)),
        });
    }
}

void ParticleSystem::Submit(const View& view, std::vector<DrawItem>& items) {
    if (_particles.empty()) return;
    if (!_mesh) _mesh = New<Mesh>();
    _mesh->Clear();

    // The mesh is in the world's axes around the object, whose place is what sorts it.
    const Vector3 origin = GetTransform().GetPosition();
    Matrix4 toMesh = worldSpace ? Matrix4() : GetEmitterMatrix();
    // Leaves positions relative to the object; the draw item's matrix adds the origin back.
    toMesh[3] -= Vector4(origin, 0);
    // The transposed rotation of the view has the camera's axes as its columns, so quads built on
    // them face it. They take their scale from the emitter's y axis alone.
    const glm::mat3 facing =
        faceCamera ? transpose(glm::mat3(view.worldToCamera)) * length(Vector3(toMesh[1])) : glm::mat3(toMesh);
    for (const Particle& particle : _particles) AddQuad(particle, toMesh, facing);

    items.push_back({.mesh = _mesh.Get(),
                     .range = _mesh->GetSubmesh(0),
                     .material = &GetMaterialOrUnlit(),
                     .matrix = ComposeMatrix(origin, {}, Vector3(1)),
                     .sortingOrder = sortingOrder,
                     .maskInteraction = maskInteraction});
}

void ParticleSystem::AddQuad(const Particle& particle, const Matrix4& toMesh, const glm::mat3& facing) {
    Vector2 size = proportions * particle.size * (sizeOverLife ? sizeOverLife->Evaluate(particle.age) : 1);
    float rotation = particle.rotation;
    if (stretch > 0) {
        // The velocity in the quad's own axes, its depth dropped. Multiplying from the left
        // projects it on each column of `facing`, which brings in the scale twice over; the
        // division takes that out. At scale 2, a velocity of 6 gives 12 / 4 = 3, which `facing`
        // later turns back into 6.
        const Vector2 flight = Vector3(toMesh * Vector4(particle.velocity, 0)) * facing / dot(facing[1], facing[1]);
        // Replaces the particle's own rotation, so `startRotation` shows only without `stretch`.
        rotation = std::atan2(flight.y, flight.x);
        size.x += length(flight) * stretch;
    }

    const Vector2 turn(std::cos(rotation), std::sin(rotation));
    // The quad's two edges, at right angles before `facing` is applied. At a rotation of 90
    // degrees the width runs along the y axis of `facing` and the height along its negative x.
    const Vector3 across = facing * Vector3(turn * size.x, 0),
                  up = facing * Vector3(Vector2(-turn.y, turn.x) * size.y, 0);
    const Vector3 center = toMesh * Vector4(particle.position, 1);
    const Color color = startColor * colorOverLife.Evaluate(particle.age);
    // Each corner serves as texture coordinate too, and less a half it centres the quad on the
    // particle.
    for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        _mesh->positions.push_back(center + across * (corner.x - 0.5f) + up * (corner.y - 0.5f));
        _mesh->uv.push_back(corner);
        _mesh->colors.push_back(color);
    }
    _mesh->AddQuadIndices();
}

}  // namespace ringside
