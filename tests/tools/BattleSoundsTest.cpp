// A battle is heard: the units' blows and shots reach the battle sound limiter, which plays them
// on its voices of the matching kind.
#include <gtest/gtest.h>

#include <string>

#include "army/GameContent.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"

using namespace rf;

namespace {

// Plays of the limiter's voices whose object names start with `kind` ("sword voice 0" …).
uint32_t Plays(World& world, const std::string& kind) {
    GameObject* limiter = world.FindWithTag("AudioBattleManager");
    if (!limiter) return 0;
    uint32_t plays = 0;
    for (Transform* voice : limiter->transform().children())
        if (voice->gameObject().name().rfind(kind + " voice", 0) == 0)
            if (auto* source = voice->gameObject().GetComponent<AudioSource>()) plays += source->playCount();
    return plays;
}

}  // namespace

TEST(BattleSounds, BlowsAndShotsPlayOnTheirKindsVoices) {
    DataErrors errors;
    auto content = GameContent::Load(GameContent::DefaultDataDir(), errors);
    ASSERT_NE(content, nullptr) << errors.Text();
    struct Case {
        const char* troop;
        const char* kind;
    } cases[] = {{"Man", "sword"}, {"Archer", "arrow"}, {"Musketeer", "musket"}};
    for (const auto& c : cases) {
        sim::SimSession session(*content, 3, false);
        ASSERT_TRUE(session.ok()) << session.error();
        sim::BattleFile file;
        file.seed = 3;
        Army troop = *ParseArmy(c.troop);
        file.blue = {{troop, -6, -1.5f, 0}, {troop, -6, 1.5f, 0}};
        file.red = {{Army::Man, 6, 0, 0}};
        EXPECT_EQ(Plays(session.world(), c.kind), 0u);
        session.RunBattle(file, 60.0);
        EXPECT_GT(Plays(session.world(), c.kind), 0u) << c.troop << " made no " << c.kind << " sound";
    }
}
