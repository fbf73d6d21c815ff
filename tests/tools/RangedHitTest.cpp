// Every ranged troop hits a standing target of any body height at the distances it shoots from:
// 30 %, 60 % and 90 % of its reach, its weapon's shortest launch distance where it has one, and
// 2 m (a walker that came close). The target is a real unit of the other side held still (its
// state machine off, so it neither walks nor strikes back); distances are the game's own, from
// the battle controller's distance rule. A single-shot troop must land one of its first three
// shots, a volley or salvo troop one projectile of its first volley; after those shots the shooter
// holds fire, so a later shot can never count.
#include <gtest/gtest.h>

#include "support/RealContent.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "army/GameContent.h"
#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"
#include "units/BotAttack.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"
#include "weapons/WeaponRanged.h"

using namespace rf;
using namespace rf::sim;

namespace {

// The level the game places a troop at in these tests (some troops only ever come at level 2).
int PlacedLevel(Army a) { return a == Army::Hwacha || a == Army::Guard || a == Army::Giant ? 2 : 0; }

std::vector<WeaponRanged*> RangedWeapons(const BotAttack& attack) {
    std::vector<WeaponRanged*> out;
    for (const Ref<WeaponRanged>* w :
         {&attack.weaponRanged, &attack.weaponRanged2, &attack.weaponRanged3, &attack.weaponRanged4, &attack.weaponRanged5})
        if (WeaponRanged* weapon = w->Get()) out.push_back(weapon);
    return out;
}

// A troop whose one attack sends several projectiles (a fan or a salvo) is judged on its first.
bool FiresVolleys(const std::vector<WeaponRanged*>& weapons) {
    int projectiles = 0;
    for (const WeaponRanged* w : weapons) {
        if (w->rangedWeaponType == RangedWeaponType::HWACHA) continue;  // effects only, no projectile
        const int fan = std::max<int>(1, static_cast<int>(w->mutlipleAttacks_RotY.size()));
        const int salvo = w->hasMultiStartTransforms ? static_cast<int>(w->multiProjectileStartTransforms.size()) : 1;
        projectiles += fan * salvo;
    }
    return projectiles > 1;
}

// The shortest distance at which a weapon's launch still changes with distance, when it has one.
float ShortestLaunchDistance(const std::vector<WeaponRanged*>& weapons) {
    float d = 0.0f;
    for (const WeaponRanged* w : weapons)
        if (w->rangedWeaponType != RangedWeaponType::HWACHA && (w->shouldRotate || w->shouldChangeSpeed))
            d = std::max(d, w->minDist);
    return d;
}

// The box around the volumes a projectile can hurt (those on the unit's root).
Bounds BodyBounds(const BotMovement& unit) {
    Bounds box{unit.transform().position(), {}};
    bool first = true;
    for (const Ref<Collider>& c : unit.thisColliders)
        if (const Collider* volume = c.Get()) {
            if (first) box = volume->bounds();
            else box.Encapsulate(volume->bounds());
            first = false;
        }
    return box;
}

struct Shot {
    float distance = 0.0f;  // the game's distance between shooter and target at the first release
    int releases = 0;       // attack releases made (a striking and shooting troop stamps both)
    int hitOnShot = 0;      // releases made when the target was first hurt; 0: never hurt
    bool volleys = false;
};

enum class Reach { Fraction30, Fraction60, Fraction90, MinDist, TwoMetres };

// One shooter, one still target of the other side at the asked distance (the sides take some
// projectiles from pools of their own).
// Nothing when the distance is not one this troop shoots from.
std::optional<Shot> ShootAt(GameContent& content, Army shooter, Army target, Reach reach, bool shooterIsBlue) {
    const Army blue = shooterIsBlue ? shooter : target;
    const Army red = shooterIsBlue ? target : shooter;
    BattleFile file;
    file.seed = 5;
    file.blue = {{blue, -20.0f, 0.0f, PlacedLevel(blue)}};
    file.red = {{red, 20.0f, 0.0f, PlacedLevel(red)}};
    SimSession session(content, file.seed, false);
    EXPECT_TRUE(session.ok()) << session.error();
    Shot shot;
    if (!session.ok()) return shot;
    session.StartBattle(file);
    auto* gc = session.world().FindWithTag("GameController")->GetComponent<GameController>();
    BotInfo* s = nullptr;
    BotInfo* t = nullptr;
    for (const auto& [name, unit] : gc->bots()) (unit->isPlayer == shooterIsBlue ? s : t) = unit;
    if (s == nullptr || t == nullptr) {
        ADD_FAILURE() << "the two units are not in the registry";
        return shot;
    }
    BotMovement* sm = s->movement();
    BotMovement* tm = t->movement();
    const std::vector<WeaponRanged*> weapons = RangedWeapons(*sm->referencesManager->botAttack);
    shot.volleys = FiresVolleys(weapons);
    float want = 0.0f;
    switch (reach) {
        case Reach::Fraction30: want = 0.3f * sm->hitDistance; break;
        case Reach::Fraction60: want = 0.6f * sm->hitDistance; break;
        case Reach::Fraction90: want = 0.9f * sm->hitDistance; break;
        case Reach::MinDist: want = ShortestLaunchDistance(weapons); break;
        case Reach::TwoMetres: want = 2.0f; break;
    }
    // A shortest launch distance counts only where it is a distance of its own within the reach.
    if (reach == Reach::MinDist && (want <= 2.0f || want >= 0.9f * sm->hitDistance)) return std::nullopt;
    if (reach == Reach::TwoMetres && want >= sm->hitDistance) return std::nullopt;

    // Along x the game's distance grows one for one with the gap, so one correction puts the
    // target where the measured distance is the asked one. Two big bodies cannot come as close as
    // a small fraction of a short reach: the target then stands just clear of the shooter.
    session.world().system<PhysicsWorld>().SyncTransforms();  // volumes where the units were placed
    const float measured = GameController::CalculateDistance(*s, *t);
    const float away = shooterIsBlue ? 1.0f : -1.0f;  // the way from the shooter to the target
    const float gap = shooterIsBlue ? BodyBounds(*tm).Min().x - BodyBounds(*sm).Max().x
                                    : BodyBounds(*sm).Min().x - BodyBounds(*tm).Max().x;
    want = std::max(want, measured - gap + 0.05f);
    Transform& tt = tm->transform();
    Vector3 p = tt.position();
    p.x += away * (want - measured);
    tt.SetPosition(p);
    if (Rigidbody* body = tm->referencesManager->thisRB.Get()) body->SetPosition(p);
    tm->SetEnabled(false);  // stands still: no walking, turning or striking back

    const int allowed = shot.volleys ? 1 : 3;
    float stamp = sm->lastTime_Attack;
    double lastRelease = -1.0;
    const double start = session.world().clock().timeAsDouble();
    while (session.StepFrame()) {
        const double now = session.world().clock().timeAsDouble();
        if (sm->lastTime_Attack != stamp) {
            stamp = sm->lastTime_Attack;
            if (++shot.releases == 1) shot.distance = sm->distanceFromTarget;
            lastRelease = now;
            if (shot.releases >= allowed) sm->_timeBetweenAttacks = 1e9f;  // holds fire from now on
        }
        if (tm->m_health < tm->health) {
            shot.hitOnShot = shot.releases;
            break;
        }
        if (lastRelease >= 0.0 && shot.releases >= allowed && now - lastRelease > 6.0) break;
        if (now - start > 40.0) break;
    }
    return shot;
}

const char* ReachName(Reach r) {
    switch (r) {
        case Reach::Fraction30: return "30%";
        case Reach::Fraction60: return "60%";
        case Reach::Fraction90: return "90%";
        case Reach::MinDist: return "minDist";
        case Reach::TwoMetres: return "2m";
    }
    return "?";
}

struct Pairing {
    const char* shooter;
    const char* target;
};

class RangedHits : public ::testing::TestWithParam<Pairing> {};

}  // namespace

TEST_P(RangedHits, LandsAnEarlyShotOnAStandingTargetAtEveryDistanceItShootsFrom) {
    std::string errors;
    GameContent* content = test::LoadedContent(errors);
    ASSERT_NE(content, nullptr) << errors;
    const Army shooter = *ParseArmy(GetParam().shooter);
    const Army target = *ParseArmy(GetParam().target);
    for (bool blue : {true, false})
    for (Reach reach : {Reach::Fraction30, Reach::Fraction60, Reach::Fraction90, Reach::MinDist, Reach::TwoMetres}) {
        const std::optional<Shot> result = ShootAt(*content, shooter, target, reach, blue);
        if (!result) continue;
        const Shot& shot = *result;
        SCOPED_TRACE(std::string(blue ? "blue" : "red") + " shooter, " + ReachName(reach) + " at " +
                     std::to_string(shot.distance) + " m");
        std::printf("[hit-table] %s %s -> %s %s %.2f m: %s (shot %d of %d)\n", blue ? "blue" : "red", GetParam().shooter,
                    GetParam().target, ReachName(reach), shot.distance, shot.hitOnShot > 0 ? "hit" : "MISS",
                    shot.hitOnShot, shot.releases);
        EXPECT_GE(shot.releases, 1) << "the shooter never released a shot";
        EXPECT_GT(shot.hitOnShot, 0) << (shot.volleys ? "no projectile of the first volley" : "none of the first three shots")
                                     << " hurt the target";
    }
}

namespace {

const char* const kShooters[] = {"Archer",  "Crossbow",    "Mage",     "Musketeer",    "AK47",      "M16",
                                 "Ballista", "CannonMan",  "CatapultMan", "Hwacha",    "OrganGun",  "TrebuchetMan",
                                 "MageTower", "Minigun",   "Sentinel",    "FireDragonNEW"};
// A foot soldier, a crewed machine, a low rocket cart, two riders (the camel's body is the highest
// off the ground), a beast and a boss.
const char* const kTargets[] = {"Man", "CannonMan", "Hwacha", "Knight", "Camel", "WarElephant", "Guardian"};

std::vector<Pairing> AllPairings() {
    std::vector<Pairing> out;
    for (const char* s : kShooters)
        for (const char* t : kTargets) out.push_back({s, t});
    return out;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryRangedTroop, RangedHits, ::testing::ValuesIn(AllPairings()),
                         [](const auto& info) { return std::string(info.param.shooter) + "_at_" + info.param.target; });
