/*
 * Spawns particle systems from JSON, lets time pass and compares particle counts, playing state
 * and pixels with values worked out by hand. Most cases advance by frames of 1/30 s; the drawing
 * case calls Simulate instead and then reads the screen.
 */
#include "engine/particles/ParticleSystem.h"

#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace ringside {
namespace {

class ParticleSystemTest : public EngineTest {
protected:
    // The fields are spliced in as they are, so a caller may close the component's brace and open
    // a second component, as the real-time case does.
    Ref<ParticleSystem> Emitter(std::string_view fields) {
        return Spawn(fmt::format(R"({{"components": [{{"class": "ParticleSystem", {}}}]}})", fields))
            ->GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, EmissionFollowsRatesBurstsAndLimits) {
    // Lives of 9 s outlast the 75 steps, so the count is what was emitted. Looped bursts come at
    // 0, 0.7, 1, 1.7 and 2 s: 3 + 10 + 3 + 10 + 3 = 29.
    const std::pair<const char*, int> countsAfterTwoAndAHalfSeconds[] = {
        {R"("rate": 10)", 10},
        {R"("rate": 10, "loop": true)", 25},
        {R"("rate": 10, "loop": true, "startDelay": 1)", 15},
        {R"("rate": 10, "loop": true, "simulationSpeed": 2)", 50},
        {R"("bursts": [{"time": 0, "count": 3}, {"time": 0.7, "count": 10}])", 13},
        {R"("bursts": [{"time": 0, "count": 3}, {"time": 0.7, "count": 10}], "loop": true)", 29},
        {R"("rate": 1e30, "maxParticles": 7)", 7},
        {R"("rate": 10, "loop": true, "duration": 0)", 0},
        {R"("rate": 10, "playOnAwake": false)", 0},
    };
    for (const auto& [fields, count] : countsAfterTwoAndAHalfSeconds) {
        const auto system = Emitter(fmt::format(R"("startLifetime": [9, 9], {})", fields));
        Step(75);
        EXPECT_EQ(system->GetParticleCount(), count) << fields;
    }
}

TEST_F(ParticleSystemTest, APausedSystemLivesOnAndASpentOneStopsUntilPlayedAgain) {
    const auto system = Emitter(R"("duration": 0.1, "bursts": [{"count": 2}], "startLifetime": [0.5, 0.5])");
    Step(2);
    system->Pause();
    // This pause is longer than a life of 0.5 s, yet nobody ages. The 2 + 16 steps played make 0.6
    // s, which ends them.
    Step(30);
    EXPECT_TRUE(system->HasLife() && !system->IsPlaying());
    system->Play();
    Step(16);
    EXPECT_FALSE(system->HasLife() || system->IsPlaying());
    system->Play();
    Step();
    EXPECT_EQ(system->GetParticleCount(), 2);
}

TEST_F(ParticleSystemTest, RealTimeParticlesRunOnWhileTheGameStandsStill) {
    const auto system = Emitter(R"("rate": 30, "loop": true, "startLifetime": [9, 9]}, {"class": "XRealTimeParticle")");
    SetGlobal("go", system->GetSceneObject());
    Step(10);
    // Ten steps gave 10 particles; ten more at double speed add 20 although game time stands
    // still.
    RunLua("Time.timeScale = 0; XUtility.SetParticleSpeed(go, 2); XUtility.SetParticleSpeed(nil, 5)");
    Step(10);
    EXPECT_EQ(system->GetParticleCount(), 30);
}

TEST_F(ParticleSystemTest, ParticlesFlyChangeColourAndMirrorWithTheirObjectInOneDrawCall) {
    Spawn(
        R"({"transform": {"localPosition": [0, 0, -10]}, "components": [{"class": "Camera", "orthographic": true}]})");
    const auto system = Emitter(R"("bursts": [{"count": 50}], "shape": "Cone", "coneAngle": 0, "startSpeed": [3, 3],
        "startLifetime": [2, 2], "colorOverLife": {"keys": [{"color": "#ff0000"}, {"time": 1, "color": "#00ff00"}]})");
    system->Simulate(0.01f);
    system->Simulate(1);
    // One unit is 72 pixels. After 1.01 s at speed 3 the particles are about 3 units up and
    // halfway through their colours.
    const auto at = [](int y) { return Graphics::ReadScreen().GetPixel(640, 360 + 72 * y); };
    EXPECT_THAT(at(3), IsRgb(0.5, 0.5, 0));
    EXPECT_THAT(at(0), IsRgb(0, 0, 0));
    EXPECT_EQ(Graphics::GetDrawCallCount(), 1);
    // Only the sign of the scale counts for the flight: stretched by 5, the particles would be at
    // -15.
    system->GetTransform().SetLocalScale({1, -5, 1});
    EXPECT_THAT(at(-3), IsRgb(0.5, 0.5, 0));
}

}  // namespace
}  // namespace ringside
