// Handles stay right while worlds on other threads make and destroy objects: each thread's
// handles read as their objects while those live and as none once they are gone.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/Ref.h"

using namespace rf;

namespace {

struct Thing : Identity {
    int value = 0;
};

// Makes objects in rounds, drops every other one, and checks every handle; false on a wrong one.
bool Churn(int seedValue) {
    std::vector<std::unique_ptr<Thing>> things;
    std::vector<Ref<Thing>> refs;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 2000; ++i) {
            things.push_back(std::make_unique<Thing>());
            things.back()->value = seedValue + i;
            refs.emplace_back(things.back().get());
        }
        for (size_t i = 0; i < things.size(); i += 2) things[i].reset();
        for (size_t i = 0; i < things.size(); ++i) {
            Thing* got = refs[i].Get();
            if (got != things[i].get()) return false;
        }
        things.clear();
        for (const Ref<Thing>& r : refs)
            if (r.Get() != nullptr) return false;
        refs.clear();
    }
    return true;
}

}  // namespace

TEST(HandleThreads, HandlesReadRightWhileOtherThreadsTakeAndFreeSlots) {
    bool results[4] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back([&results, t] { results[t] = Churn(t * 100000); });
    for (std::thread& t : threads) t.join();
    for (bool ok : results) EXPECT_TRUE(ok);
}
