#pragma once
// The game's side of the host bridge: named calls to the host and the answers to the game's
// questions about it (channel, age rating, whether reward videos are offered…). In test mode, or
// when there is no host (the desktop), every question is answered locally: in test mode with the
// fixed answers, otherwise with the last known values, which start from data/host.json. A host
// call that fails gets the local answer too, with a log line. One instance is in use at a time;
// it belongs to its scene.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/host/Host.h"
#include "tools/HostConfig.h"

namespace rf {

class World;

class Constant : public Behaviour<Constant> {
public:
    static Ref<Constant> instance;

    bool isTest = false;
    int32_t nStatus = 0;
    bool bAdProj = true;
    bool bReward = true;
    int32_t nPlan = 0;
    std::string sChannel = "none";
    int32_t nAge = 8;
    // The reward of the video being watched: set by openVideo (replacing an older one), run and
    // cleared by the first "RewardSuccess".
    std::function<void()> rewardEvent;

    // The last screen state reported with changeState.
    int32_t state = 0;

    // Set before the object is activated (from data/host.json); the fields above start from it.
    HostConfig config;

    // The world's bridge: the instance in use when it belongs to `world`, else its object tagged
    // "Constant", made (with the default answers) the first time it is asked for.
    static Constant& In(World& world);

    int32_t getStatus();
    bool getAdProj();
    bool getReward();
    std::string getChannel();
    std::string getRuanZhu();
    int32_t getAge();
    int32_t getPlan();
    void exit();
    void moreGame();
    void clickYS();
    void clickKF();
    void changeState(int32_t n);
    void showTip(const std::string& s);
    void wuchu();
    void openVideo(std::function<void()> callback);
    void openNativeIcon() {}
    void closeNativeIcon() {}

    // "RewardSuccess" from the host: the waiting reward runs once, later ones are ignored.
    void RewardSucceeded();
    void RewardSuccess() { RewardSucceeded(); }
    // Whether a reward is waiting for the host's "RewardSuccess".
    bool rewardWaiting() const { return static_cast<bool>(rewardEvent); }

    void Awake() override;
    void OnDestroy() override;

private:
    // The host's answer to `method`, or none (no host, test mode, or a failed call, logged).
    std::optional<HostValue> Ask(const char* method, const std::vector<HostValue>& args = {});
    bool onHost() const;
    void PlayRewardSound();
    void Write(const std::string& line);
};

}  // namespace rf
