#pragma once
// The bridge to the phone's host application. Off the phone there is no host: every question gets
// the local answer a test build gives (no reward buttons, channel "none", age 18), a reported
// screen state is logged and kept, and a rewarded video counts as watched at once: its callback
// runs straight away and the reward sound plays.
//
// One bridge per world, made on first use by In(world); every operation writes its log line.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"

namespace rf {

class World;

class Constant : public Behaviour<Constant> {
public:
    bool isTest = true;
    int32_t nStatus = 0;
    bool bAdProj = true;
    bool bReward = true;
    int32_t nPlan = 0;
    std::string sChannel = "desktop";
    int32_t nAge = 8;
    // The callback of the last video opened; a further success report would run it again.
    std::function<void()> rewardEvent;
    // The last screen state reported with changeState.
    int32_t state = 0;

    // The world's bridge (an object "Constant" made the first time it is asked for).
    static Constant& In(World& world);

    int32_t getStatus();
    bool getAdProj();
    bool getReward();
    std::string getChannel();
    std::string getRuanZhu();
    int32_t getAge();
    int32_t getPlan();
    void changeState(int32_t n);
    // Plays a rewarded video; off the phone `callback` runs at once, then the reward sound plays.
    void openVideo(std::function<void()> callback);
    // The host's report that the video was watched to the end: runs the last video's callback.
    void RewardSuccess();

private:
    void Log(const std::string& line);
};

}  // namespace rf
