// A battle's bytes do not depend on how many worker threads share its per-unit work: a mixed
// battle of melee and ranged troops ends in the same result line, and leaves every unit at the
// same bits, with no worker pool and with 1, 2 and the machine's count of threads.
#include <gtest/gtest.h>

#include "support/ContentSuite.h"

#include <cstring>
#include <memory>
#include <string>

#include "army/GameContent.h"
#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/jobs/WorkerPool.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/ResultJson.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfo.h"

using namespace rf;
using namespace rf::sim;

namespace {

class ThreadCount : public test::ContentSuite<> {
protected:
    // The result line, then every unit's name, position and rotation as bits.
    std::string Run(const BattleFile& file, WorkerPool* workers) {
        content_->workers = workers;
        SimSession session(*content_, file.seed, false);
        EXPECT_TRUE(session.ok()) << session.error();
        std::string bytes = ToJsonLine(session.RunBattle(file, 15.0)) + "\n";
        content_->workers = nullptr;
        const GameController& gc = *session.world().FindWithTag("GameController")->GetComponent<GameController>();
        for (const auto& [name, unit] : gc.bots()) {
            const GameObject* go = unit->unitObject.Get();
            if (!go) continue;
            const Vector3 p = go->transform().position();
            const Quaternion q = go->transform().rotation();
            const float v[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
            bytes += name;
            bytes.append(reinterpret_cast<const char*>(v), sizeof v);
        }
        return bytes;
    }
};

}  // namespace

TEST_F(ThreadCount, AMixedBattleEndsInTheSameBytesForAnyThreadCount) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    // 60 v 60 in six columns, fronts 16 m apart: swords, spears, axes, bows, crossbows and guns.
    const Army mix[] = {Army::Man, Army::SpearMan, Army::AxeMan, Army::Archer, Army::Crossbow, Army::Musketeer};
    BattleFile file;
    file.seed = 3;
    for (int column = 0; column < 6; ++column)
        for (int row = 0; row < 10; ++row) {
            const float x = 8.0f + 1.5f * static_cast<float>(column);
            const float z = 1.5f * static_cast<float>(row) - 6.75f;
            file.blue.push_back({mix[column], -x, z, 0});
            file.red.push_back({mix[column], x, z, 0});
        }
    const std::string alone = Run(file, nullptr);
    ASSERT_NE(alone.find("\"deaths\": [{"), std::string::npos) << "the armies fight: " << alone.substr(0, 300);
    for (int threads : {1, 2, WorkerPool::MachineThreads()}) {
        WorkerPool pool(threads);
        EXPECT_TRUE(Run(file, &pool) == alone) << threads << " threads";
    }
}
