/*
 * Exercises the gem count kept by GameModel, the event sent when it is written, and the EventBus
 * that carries events to handlers. The count is reached through a container that belongs to a
 * World, and a store set on that world before the first access supplies the starting value. Tests
 * that need a restart use ProgressWorld::Reopen(), which replaces both store and world, so
 * references taken from the old world must not be used afterwards. The last test drives an
 * EventBus alone, without a world.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "progress/FirstSave_SetUp.h"
#include "progress/GameModel.h"
#include "progress/GameModelChangedEvent.h"
#include "progress/KestrandApp.h"
#include "progress/ProgressFixture.h"
#include "screens/Ui_Manager.h"

using namespace rf;

TEST(Gems, EverySetWritesFlushesAndAnnouncesEvenWhenUnchanged) {
    test::ProgressWorld pw;
    pw.store->SetInt("Consumables", 40);
    GameModel& gems = GetGameModel(*pw.world);
    EXPECT_EQ(gems.Consumables(), 40);  // read once, when the container registers the model
    int heard = 0;
    UnRegisterHandle handle = GetArchitecture(*pw.world).RegisterEvent<GameModelChangedEvent>([&](const GameModelChangedEvent&) { ++heard; });
    // Writing the same 40 again still counts as one event: listeners hear about each set, not
    // about each different value.
    gems.SetConsumables(40);
    EXPECT_EQ(heard, 1);
    gems.AddConsumables(10);
    EXPECT_EQ(heard, 2);
    handle.UnRegister();
    handle.UnRegister();  // twice is harmless
    gems.AddConsumables(1);
    EXPECT_EQ(heard, 2);
    pw.Reopen();
    // 40 + 10 + 1. The last add came after the handler had left, so storing the count does not
    // depend on anyone listening.
    EXPECT_EQ(pw.store->GetInt("Consumables"), 51);
}

TEST(Gems, SpendingAllowsTheExactCountAndRefusesOneMore) {
    World w;
    GameModel& gems = GetGameModel(w);
    gems.SetConsumables(100);
    // A refusal takes nothing: 101 against 100 must leave the full 100, not clamp the count to 0.
    EXPECT_FALSE(gems.Spend(101));
    EXPECT_EQ(gems.Consumables(), 100);
    EXPECT_TRUE(gems.Spend(100));
    EXPECT_EQ(gems.Consumables(), 0);
}

TEST(Gems, AddingSaturatesInsteadOfWrapping) {
    World w;
    GameModel& gems = GetGameModel(w);
    // Adding 2500 would pass the int32_t limit by 2495, and signed overflow is undefined behaviour
    // in C++, so the sum has to be limited before it is formed in 32 bits.
    gems.SetConsumables(std::numeric_limits<int32_t>::max() - 5);
    gems.AddConsumables(2500);
    EXPECT_EQ(gems.Consumables(), std::numeric_limits<int32_t>::max());
    gems.AddConsumables(-50);  // a negative amount adds nothing
    EXPECT_EQ(gems.Consumables(), std::numeric_limits<int32_t>::max());
}

TEST(Gems, EachRunHasItsOwnContainerAndNegativeStoredCountsReadAsZero) {
    PreferenceStore store;
    store.SetInt("Consumables", -30);
    // Declared after the store, so both worlds are destroyed before it and the raw pointer given
    // to SetPreferences outlives its user.
    World a, b;
    a.SetPreferences(&store);
    EXPECT_EQ(GetGameModel(a).Consumables(), 0);
    GetGameModel(a).SetConsumables(77);
    EXPECT_EQ(&GetArchitecture(a), &GetArchitecture(a));
    EXPECT_NE(&GetArchitecture(a), &GetArchitecture(b));
    EXPECT_EQ(GetGameModel(b).Consumables(), 0);  // b has no store: nothing passed over
}

TEST(Gems, AHandlerTiedToAnObjectStopsWhenTheObjectIsDestroyed) {
    World w;
    w.RegisterScene("S", {});
    w.LoadScene("S");
    GameObject& text = w.CreateObject("GemsText");
    int heard = 0;
    GetArchitecture(w)
        .RegisterEvent<GameModelChangedEvent>([&](const GameModelChangedEvent&) { ++heard; })
        .UnRegisterWhenGameObjectDestroyed(text);
    GetGameModel(w).AddConsumables(5);
    EXPECT_EQ(heard, 1);
    w.Destroy(text);
    GetGameModel(w).AddConsumables(5);
    EXPECT_EQ(heard, 1);
    // Looks at the handler list itself: the registration must be gone, not merely silent.
    EXPECT_EQ(GetArchitecture(w).events().HandlerCount<GameModelChangedEvent>(), 0u);
}

TEST(Gems, TheFirstStartGiftArrivesOnTheFirstStartOnlyAndSurvivesARestart) {
    test::ProgressWorld pw;
    // Registers the scene on each call because Reopen() brings a new World that knows no scenes.
    // Capturing pw by reference makes the call use whichever world is current.
    auto start = [&] {
        pw.world->RegisterScene("MainScene", {[](World& w) {
            w.CreateObject("FirstSave_SetUp").AddComponent<FirstSave_SetUp>();
            w.CreateObject("Ui_Manager").AddComponent<Ui_Manager>();
        }});
        pw.world->LoadScene("MainScene");
        pw.world->StepFrame();
    };
    start();
    EXPECT_EQ(GetGameModel(*pw.world).Consumables(), 250);
    pw.Reopen();  // the gift and the cleared flag reached the disk together
    EXPECT_EQ(pw.store->GetInt("Consumables"), 250);
    EXPECT_EQ(pw.store->GetInt("RunOnlyOnce", -1), 0);
    start();
    // Still 250 and not 500: the stored RunOnlyOnce of 0 holds the second start back from adding
    // the gift again.
    EXPECT_EQ(GetGameModel(*pw.world).Consumables(), 250);
}

TEST(EventBus, AHandlerMayUnregisterItselfOrAnotherWhileAnEventGoesRound) {
    EventBus bus;
    struct Ping {
        int n;
    };
    std::vector<std::string> heard;
    UnRegisterHandle second;
    // The lambda refers to first and second by reference. Both are assigned only when their
    // Register call returns, so the handler works because Send comes after that.
    UnRegisterHandle first = bus.Register<Ping>([&](const Ping& p) {
        heard.push_back("first " + std::to_string(p.n));
        first.UnRegister();
        second.UnRegister();
    });
    second = bus.Register<Ping>([&](const Ping&) { heard.push_back("second"); });
    // The returned handle is dropped, yet this handler hears both pings, so losing a handle does
    // not end a registration.
    bus.Register<Ping>([&](const Ping& p) { heard.push_back("third " + std::to_string(p.n)); });
    bus.Send(Ping{1});
    bus.Send(Ping{2});
    // During Ping 1 the first handler removes itself and the second, which is then skipped
    // although it was registered when the send began. The third keeps its turn, and Ping 2 finds
    // it alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "third 1", "third 2"}));
    UnRegisterHandle outlives;
    {
        EventBus gone;
        outlives = gone.Register<Ping>([](const Ping&) {});
    }
    outlives.UnRegister();  // the bus is gone: nothing happens
}
