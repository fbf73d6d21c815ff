#include "tools/Constant.h"

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace rf {

Constant& Constant::In(World& world) {
    if (GameObject* go = world.FindWithTag("Constant"))
        if (Constant* c = go->GetComponent<Constant>()) return *c;
    GameObject& go = world.CreateObject("Constant");
    go.SetTag("Constant");
    return go.AddComponent<Constant>();
}

void Constant::Log(const std::string& line) { world().log().Write(line); }

// The local answers of a build without a host.
int32_t Constant::getStatus() {
    Log("getStatus" + std::to_string(nStatus));
    return 0;
}
bool Constant::getAdProj() {
    Log(std::string("getAdProj") + (bAdProj ? "True" : "False"));
    return false;
}
bool Constant::getReward() {
    Log(std::string("getReward：") + (bReward ? "True" : "False"));
    return false;
}
std::string Constant::getChannel() {
    Log("getChannel：" + sChannel);
    return "none";
}
std::string Constant::getRuanZhu() {
    Log("getRuanZhu");
    return "";
}
int32_t Constant::getAge() {
    Log("getAge：" + std::to_string(nAge));
    return 18;
}
int32_t Constant::getPlan() {
    Log("getPlan" + std::to_string(nPlan));
    return 0;
}

void Constant::changeState(int32_t n) {
    Log("changeState" + std::to_string(n));
    state = n;
}

void Constant::openVideo(std::function<void()> callback) {
    Log("openVideo");
    rewardEvent = std::move(callback);
    RewardSuccess();
    if (GameObject* go = world().FindWithTag("Audio_Manager"))
        if (Audio_Manager* audio = go->GetComponent<Audio_Manager>()) audio->Reward();
}

void Constant::RewardSuccess() {
    if (rewardEvent) rewardEvent();
}

}  // namespace rf
