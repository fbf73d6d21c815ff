#pragma once
// A battle scene built by code: the battle controller and the managers it talks to, each on its
// tagged object, and units made like the army manager makes them (root object with body, volume,
// movement, walking movement, attack dispatcher and hub, a "BoxCenter" child, a BotInfo record
// with a hand-made roster entry, placed on a side). Bodies are kept kinematic so units stay
// exactly where a test puts them.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "army/ArmyInspector.h"
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "core/BattleResult.h"
#include "platform/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "screens/Ui_Manager.h"
#include "tutorial/TutorialManager.h"
#include "units/AllReferencesManager.h"
#include "units/BotAttack.h"
#include "units/BotCrash.h"
#include "units/BotFly.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"
#include "units/BotRegistry.h"
#include "units/ChariotMovement.h"
#include "units/HorseMovement.h"
#include "units/HumanMovement.h"
#include "weapons/BasicPoolManager.h"
#include "weapons/CrossPoolManager.h"
#include "weapons/WeaponRanged.h"

namespace rf {
// Readable values in test failures.
inline void PrintTo(BattleResult r, std::ostream* os) {
    static const char* const names[] = {"Win", "Draw", "Defeat"};
    *os << names[static_cast<int>(r)];
}
inline void PrintTo(MovementState s, std::ostream* os) {
    static const char* const names[] = {"IDLE", "RUN", "ATTACK", "MOVE_FORWARD", "DEAD", "FLY"};
    *os << names[static_cast<int>(s)];
}
}  // namespace rf

namespace rf::test {

// Which ground movement a test unit gets.
enum class Ground { Human, Horse, Chariot };

struct UnitOptions {
    bool stationary = false;
    float hitDistance = 3.0f;
    float walkDistance = 5.0f;
    float timeBetweenAttacks = 0.0f;
    bool ranged = false;
    bool canFly = false;  // and carries a flight executor
    Ground ground = Ground::Human;
    bool rams = false;  // carries a ramming detector
    // Adds further components to the unit's root before its hub wakes (drivers, weapons).
    std::function<void(GameObject&)> beforeHub = nullptr;
};

class BattleFixture {
public:
    explicit BattleFixture(std::string sceneName = "") {
        LayerMask::SetLayerName(8, "Bot");
        LayerMask::SetLayerName(9, "Bot2");
        LayerMask::SetLayerName(10, "Weapon");
        LayerMask::SetLayerName(11, "Weapon2");
        world.log().SetEchoToStderr(false);
        if (!sceneName.empty()) {
            world.RegisterScene(sceneName, {});
            world.LoadScene(sceneName);
        }
        ui = &Manager<Ui_Manager>("Ui_Manager");
        audio = &Manager<Audio_Manager>("Audio_Manager");
        tutorial = &Manager<TutorialManager>("TutorialManager");
        level = &Manager<Level_Manager>("Level_Manager");
        crosses = &Manager<CrossPoolManager>("CrossPoolManager");
        arrows = &Manager<BasicPoolManager>("PoolManager_ArrowBow");
        cannonBalls = &Manager<BasicPoolManager>("PoolManager_BulletCannon");
        stones = &Manager<BasicPoolManager>("PoolManager_BulletCatapult");
        gc = &Manager<GameController>("GameController");
        gc->ui_Manager = ui;
        gc->level_Manager = level;
        gc->tutorialManager = tutorial;
        gc->crossPoolManager = crosses;
        gc->poolManager_ArrowBow = arrows;
        gc->poolManager_BulletCannon = cannonBalls;
        gc->poolManager_BulletCatapult = stones;

        inspector.army = Army::Man;
        inspector.health = 100.0f;
        inspector.damage = 10.0f;
        inspector.attackSpeed = 1.0f;
        inspector.movementSpeed = 4.0f;
        inspector.StatsValuesLvL.assign(3, StatsValues{});
    }

    // A unit of the given side at `pos`, registered under `name`.
    BotInfo& AddUnit(const std::string& name, bool blue, Vector3 pos, UnitOptions o = {}) {
        GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(pos);
        go.AddComponent<Rigidbody>();
        go.AddComponent<CapsuleCollider>();
        BotMovement& m = go.AddComponent<BotMovement>();
        m.keepKinematic = true;
        m.hitDistance = o.hitDistance;
        m.walkDistance = o.walkDistance;
        m.timeBetweenAttacks = o.timeBetweenAttacks;
        m.canFly = o.canFly;
        switch (o.ground) {
            case Ground::Human: go.AddComponent<HumanMovement>().isStationary = o.stationary; break;
            case Ground::Horse: go.AddComponent<HorseMovement>(); break;
            case Ground::Chariot: go.AddComponent<ChariotMovement>(); break;
        }
        if (o.rams) go.AddComponent<BotCrash>();
        if (o.canFly) go.AddComponent<BotFly>();
        BotAttack& attack = go.AddComponent<BotAttack>();
        // A launcher with no start point: it makes the unit a ranged one but never launches.
        if (o.ranged) attack.weaponRanged = &world.CreateObject("Launcher", &go.transform()).AddComponent<WeaponRanged>();
        if (o.beforeHub) o.beforeHub(go);
        go.AddComponent<AllReferencesManager>();
        world.CreateObject("BoxCenter", &go.transform());
        infos.push_back(std::make_unique<BotInfo>(go, &inspector, static_cast<int>(infos.size())));
        BotInfo& info = *infos.back();
        info.SetUpStatsLvL(0);
        info.SetUp(blue);
        registry.Add(name, &info);
        return info;
    }

    // `count` units of a side in a row along z at x = `x`.
    void AddRow(const std::string& prefix, bool blue, int count, float x, UnitOptions o = {}) {
        for (int i = 0; i < count; ++i) AddUnit(prefix + std::to_string(i), blue, Vector3(x, 0.0f, 2.0f * i), o);
    }

    void Start() {
        gc->SetupLevel(registry);
        gc->Begin();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.StepFrame(dt);
    }
    // Runs whole frames of `dt` for `seconds` of game time.
    void Run(float seconds, float dt = 0.125f) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

    static BotMovement& Move(BotInfo& unit) { return *unit.movement(); }
    static void Kill(BotInfo& unit) { unit.movement()->Die(Vector3(), 0.0f); }

    // The results passed to SetGameOver so far.
    std::vector<BattleResult> Results() const {
        std::vector<BattleResult> out;
        for (const auto& c : ui->calls)
            if (c.name == "SetGameOver") out.push_back(c.result);
        return out;
    }

    World world;
    GameController* gc = nullptr;
    Ui_Manager* ui = nullptr;
    Audio_Manager* audio = nullptr;
    TutorialManager* tutorial = nullptr;
    Level_Manager* level = nullptr;
    CrossPoolManager* crosses = nullptr;
    BasicPoolManager* arrows = nullptr;
    BasicPoolManager* cannonBalls = nullptr;
    BasicPoolManager* stones = nullptr;
    ArmyInspector inspector;
    BotRegistry registry;
    std::vector<std::unique_ptr<BotInfo>> infos;

private:
    template <class T>
    T& Manager(const std::string& tag) {
        GameObject& go = world.CreateObject(tag);
        go.SetTag(tag);
        return go.AddComponent<T>();
    }
};

}  // namespace rf::test
