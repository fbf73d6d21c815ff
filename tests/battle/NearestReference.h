#pragma once
// Brute-force references for the targeting tests: the nearest enemy by comparing every one, and
// random battle layouts with big bodies, fallen and flying units.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/SideGrid.h"

namespace rf::test {

// The targetable unit of `enemies` nearest to `unit`, the first in list order among equals.
inline SideGrid::Hit BruteNearest(const BotInfo& unit, const std::vector<BotInfo*>& enemies) {
    SideGrid::Hit best;
    for (BotInfo* e : enemies) {
        if (SideGrid::Skipped(e)) continue;
        const float d = GameController::CalculateDistance(unit, *e);
        if (best.enemy == nullptr || d < best.distance) best = {e, d};
    }
    return best;
}

// A random layout: each side spread over a box, positions rounded to a lattice (0: none) so that
// equal distances are common, a share of big bodies (capsules of random size, axis, offset and
// turn; some marked big without a body).
struct Layout {
    int blue = 0, red = 0;
    float blueX = 0.0f, redX = 0.0f;  // centres of the sides along x
    float spreadX = 10.0f, spreadZ = 10.0f;
    float lattice = 0.0f;
    float bigShare = 0.0f;
    bool uprightBig = false;  // big bodies upright on their unit, so that turning moves none of their bounds
    uint32_t seed = 1;
    UnitOptions unit = {};
};

inline void MakeBig(BotInfo& unit, std::mt19937& rng, bool upright) {
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    BotMovement& m = BattleFixture::Move(unit);
    m.hasBigCollider = true;
    if (u(rng) < 0.1f) return;  // big, but its body is missing: only the margins count
    auto* capsule = unit.unitObject->GetComponent<CapsuleCollider>();
    const float radius = 0.5f + 2.0f * u(rng);
    capsule->SetRadius(radius);
    capsule->SetHeight(2.0f * radius + 4.0f * u(rng));
    if (upright) {
        capsule->SetCenter({0.0f, 1.0f + u(rng), 0.0f});
    } else {
        capsule->SetDirection(static_cast<int>(u(rng) * 2.99f));
        capsule->SetCenter({4.0f * u(rng) - 2.0f, 1.0f + u(rng), 4.0f * u(rng) - 2.0f});
        unit.unitObject->transform().SetEulerAngles({0.0f, 360.0f * u(rng), 0.0f});
    }
    m.bigCollider = capsule;
}

// Adds the layout's units to `f` ("B0".., "R0"..).
inline void Populate(BattleFixture& f, const Layout& l) {
    std::mt19937 rng(l.seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    auto place = [&](float spread) {
        const float v = u(rng) * spread;
        return l.lattice > 0.0f ? std::round(v / l.lattice) * l.lattice : v;
    };
    std::uniform_real_distribution<float> share(0.0f, 1.0f);
    for (int side = 0; side < 2; ++side) {
        const bool blue = side == 0;
        for (int i = 0; i < (blue ? l.blue : l.red); ++i) {
            const Vector3 at((blue ? l.blueX : l.redX) + place(l.spreadX), 0.0f, place(l.spreadZ));
            std::string name = blue ? "B" : "R";
            name += std::to_string(i);
            BotInfo& unit = f.AddUnit(name, blue, at, l.unit);
            if (share(rng) < l.bigShare) MakeBig(unit, rng, l.uprightBig);
        }
    }
}

}  // namespace rf::test
