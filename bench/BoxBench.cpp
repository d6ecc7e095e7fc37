#include "Measure.h"
#include "support/Arena.h"

namespace ringside {
namespace {

constexpr int bulletCount = 256;

/// Fighters walk along a floor, each with every kind of box out, under a rain of bullets. Nothing hits.
class Battle {
public:
    explicit Battle(int64_t fighterCount) {
        StageArena(_world);
        _world.RunLua("area(HOLLOW, -10, -1, 2000, 1)");
        for (int64_t i = 1; i <= fighterCount; ++i) {
            const Value made =
                _world.RunLua(fmt::format("local f = fighter({}, {}) f:AnimationHug(event(Reach)) "
                                          "f:AnimationAttackWarning(event(Reach)) attack(f) return f",
                                          i % 2 ? i : -i, 3 * i));
            _fighters.push_back(Cast<XBoxComponent>(std::get<Ref<Object>>(made)));
        }
        for (int i = 0; i < bulletCount; ++i) {
            const auto bullet = StillBullet::Make("Bullet", {i * 70, 300, 20, 20});
            bullet->warning = bullet->hit;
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
        XBoxSystem::GetSingleton().Update();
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
    World _world;
    std::vector<Ref<XBoxComponent>> _fighters;
    std::vector<XBoxRect> _reaching, _hurt, _bullets;
    float _sway = 0.15f;
};

void BoxUpdateWith256Bullets(benchmark::State& state) {
    Battle battle(state.range());
    Compare(state, 4, [&] { battle.Update(); }, [&] { battle.TestPairs(); });
}
BENCHMARK(BoxUpdateWith256Bullets)->Arg(8)->Arg(64)->Arg(256);

void BoxUpdateWithoutHits(benchmark::State& state) {
    Battle battle(64);
    NoAllocations(state, [&] { battle.Update(); });
}
BENCHMARK(BoxUpdateWithoutHits);

}  // namespace
}  // namespace ringside
