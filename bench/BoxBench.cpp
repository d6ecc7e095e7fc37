#include "Measure.h"
#include "support/Arena.h"

namespace ringside {
namespace {

/// Wide enough for the largest battle to keep every fighter out of its neighbours' reach.
constexpr float stageLength = 1280;

/// Fighters stand on a floor, every other one facing left, each with every kind of box out, under a row of bullets.
/// Fighters and bullets are spread evenly along the whole stage, and nothing meets. Each battle has a box system of its
/// own, so that battles of several sizes can be measured against each other in one world.
class Battle {
public:
    Battle(World& world, int fighterCount, int bulletCount) : _boxes(New<XBoxSystem>()) {
        world.SetGlobal("boxes", _boxes);
        const auto floor =
            Cast<SceneObject>(std::get<Ref<Object>>(world.RunLua("return area(HOLLOW, -10, -1, 2000, 1)")));
        _boxes->RegisterExtraBox(floor->GetComponent<XBoxExtraArea>()->groundExtraRect);
        for (int i = 0; i < fighterCount; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) * stageLength / static_cast<float>(fighterCount);
            const Value made =
                world.RunLua(fmt::format("local f = fighter({}, {}) f:AnimationHug(event(Reach)) "
                                         "f:AnimationAttackWarning(event(Reach)) attack(f) return f",
                                         i % 2 ? i + 1 : -(i + 1), x));
            _fighters.push_back(Cast<XBoxComponent>(std::get<Ref<Object>>(made)));
        }
        for (int i = 0; i < bulletCount; ++i) {
            const auto bullet = SceneObject::Create("Bullet")->AddComponent<StillBullet>();
            const float x = (static_cast<float>(i) + 0.5f) * stageLength * 100 / static_cast<float>(bulletCount);
            bullet->hit = bullet->warning = {static_cast<int>(x), 300, 20, 20};
            _boxes->RegisterBullet(bullet);
            _bullets.push_back(bullet->hit);
        }
        for (const Ref<XBoxComponent>& fighter : _fighters) {
            _reaching.insert(_reaching.end(), {fighter->GetAttackBoxRect(), fighter->GetAttackWarningBoxRect(),
                                               fighter->GetHugBoxRect()});
            std::ranges::copy(fighter->GetReceiveDamageBoxesRect(), std::back_inserter(_hurt));
        }
    }

    void Update() {
        _sway = -_sway;
        for (const Ref<XBoxComponent>& fighter : _fighters) {
            const Vector3 at = fighter->GetBodyPosition(XBodySpace::Real).next;
            fighter->SetNextMovePos(XBodySpace::Real, at + Vector3(_sway, -0.05f, 0), false);
        }
        _boxes->Update();
    }

    /// Each pair of rectangles that a hit pass is about, tested once.
    void TestPairs() const {
        int meetings = 0;
        for (const XBoxRect& hurt : _hurt) {
            for (const XBoxRect& box : _reaching) meetings += hurt.Meets(box);
            for (const XBoxRect& box : _bullets) meetings += hurt.Meets(box);
        }
        for (size_t i = 0; i < _bullets.size(); ++i) {
            for (size_t j = 0; j < i; ++j) meetings += _bullets[i].Meets(_bullets[j]);
        }
        benchmark::DoNotOptimize(meetings);
    }

private:
    Ref<XBoxSystem> _boxes;
    std::vector<Ref<XBoxComponent>> _fighters;
    std::vector<XBoxRect> _reaching, _hurt, _bullets;
    float _sway = 0.15f;
};

/// A world with the vocabulary of `StageArena`.
struct Arena : World {
    Arena() { StageArena(*this); }
};

void BoxUpdateWith256Bullets(benchmark::State& state) {
    Arena arena;
    Battle battle(arena, static_cast<int>(state.range()), 256);
    Compare(state, state.range() == 64 ? 1.5 : 4, [&] { battle.Update(); }, [&] { battle.TestPairs(); });
}
BENCHMARK(BoxUpdateWith256Bullets)->Arg(8)->Arg(64)->Arg(256);

void BoxUpdateOf512FightersAgainst64(benchmark::State& state) {
    Arena arena;
    Battle many(arena, 512, 256);
    Battle few(arena, 64, 256);
    Compare(state, 10, [&] { many.Update(); }, [&] { few.Update(); });
}
BENCHMARK(BoxUpdateOf512FightersAgainst64);

void BoxUpdateOf4096BulletsAgainst256(benchmark::State& state) {
    Arena arena;
    Battle many(arena, 64, 4096);
    Battle few(arena, 64, 256);
    Compare(state, 20, [&] { many.Update(); }, [&] { few.Update(); });
}
BENCHMARK(BoxUpdateOf4096BulletsAgainst256);

void BoxUpdateWithoutHits(benchmark::State& state) {
    Arena arena;
    Battle battle(arena, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    NoAllocations(state, [&] { battle.Update(); });
}
BENCHMARK(BoxUpdateWithoutHits)->Args({64, 256})->Args({512, 4096});

}  // namespace
}  // namespace ringside
