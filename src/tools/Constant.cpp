/*
 * Acts as the bridge between the game and its host: questions and commands go out through Ask, and
 * local values stand in when no answer comes. Awake fills those values from `config`, and most
 * getters overwrite them with the host's latest answer. Test mode bypasses the host entirely and
 * gives fixed answers. openVideo and RewardSucceeded share rewardEvent, which holds at most one
 * waiting reward.
 */
#include "tools/Constant.h"

#include "audio/Audio_Manager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/host/HostLink.h"

namespace rf {

Ref<Constant> Constant::instance;

// Prefers the shared instance if it belongs to this world, then a component on the object tagged
// "Constant", and creates one as a last resort. The world comparison keeps a bridge from another
// world from being returned.
Constant& Constant::In(World& world) {
    if (Constant* c = instance.Get(); c && &c->world() == &world) return *c;
    if (GameObject* go = world.FindWithTag("Constant"))
        if (Constant* c = go->GetComponent<Constant>()) return *c;
    GameObject& go = world.CreateObject("Constant");
    go.SetTag("Constant");
    return go.AddComponent<Constant>();
}

namespace {
const char* Bool(bool b) { return b ? "true" : "false"; }
}  // namespace

void Constant::Awake() {
    isTest = config.isTest;
    // A described host (a host file) may set test mode for every bridge made while it is connected.
    if (std::optional<bool> test = world().system<HostLink>().host().testMode()) isTest = *test;
    sChannel = config.channel;
    nAge = config.age;
    bReward = config.reward;
    Write("Constant Start");
    // The first bridge alive keeps the role; later ones don't replace it.
    if (!instance.Get()) instance = Ref<Constant>(this);
}

void Constant::OnDestroy() {
    // A reward still waiting ends with its scene.
    rewardEvent = nullptr;
    // Only the registered bridge clears the reference, so destroying a second one leaves the first
    // in place.
    if (instance.Get() == this) instance = {};
}

void Constant::Write(const std::string& line) { world().log().Write(line); }

bool Constant::onHost() const { return !isTest && world().system<HostLink>().host().insideHost(); }

// nullopt means either that there is no host to ask or that the call failed; only the failure is
// logged. Callers fall back to local values in both cases.
std::optional<HostValue> Constant::Ask(const char* method, const std::vector<HostValue>& args) {
    if (!onHost()) return std::nullopt;
    std::optional<HostValue> answer = world().system<HostLink>().host().Call(method, args);
    if (!answer) Write(std::string("host call ") + method + " failed: answered locally");
    return answer;
}

// The log shows the value known before asking. An Int answer is stored in nStatus, so if a later
// call fails the last answer is returned; an answer of another kind is ignored. The other getters
// follow this pattern.
int32_t Constant::getStatus() {
    Write("getStatus" + std::to_string(nStatus));
    if (isTest) return 0;
    if (auto a = Ask("getStatus"); a && a->kind == HostValue::Kind::Int) nStatus = a->i;
    return nStatus;
}

bool Constant::getAdProj() {
    Write(std::string("getAdProj") + Bool(bAdProj));
    if (isTest) return false;
    if (auto a = Ask("getAdProj"); a && a->kind == HostValue::Kind::Bool) bAdProj = a->b;
    return bAdProj;
}

bool Constant::getReward() {
    Write(std::string("getReward：") + Bool(bReward));
    if (isTest) return false;
    if (auto a = Ask("getReward"); a && a->kind == HostValue::Kind::Bool) bReward = a->b;
    return bReward;
}

std::string Constant::getChannel() {
    Write("getChannel：" + sChannel);
    if (isTest) return "none";
    if (auto a = Ask("getChannel"); a && a->kind == HostValue::Kind::Text) sChannel = a->s;
    return sChannel;
}

// Unlike its neighbours this keeps no copy of the answer, so a failed call returns the configured
// text and not an earlier answer.
std::string Constant::getRuanZhu() {
    Write("getRuanZhu");
    if (isTest) return "";
    if (auto a = Ask("getRuanZhu"); a && a->kind == HostValue::Kind::Text) return a->s;
    return config.ruanZhu;
}

int32_t Constant::getAge() {
    Write("getAge：" + std::to_string(nAge));
    if (isTest) return 18;
    if (auto a = Ask("getAge"); a && a->kind == HostValue::Kind::Int) nAge = a->i;
    return nAge;
}

int32_t Constant::getPlan() {
    Write("getPlan" + std::to_string(nPlan));
    if (isTest) return 0;
    if (auto a = Ask("getPlan"); a && a->kind == HostValue::Kind::Int) nPlan = a->i;
    return nPlan;
}

void Constant::exit() {
    Write("exit");
    // Only whether the call was answered counts here, not what the answer holds.
    if (onHost() && Ask("exit")) return;
    // Without a host (or when its exit fails) the game quits by itself.
    world().system<HostLink>().quitRequested = true;
}

void Constant::moreGame() {
    Write("moreGame");
    Ask("moreGame");
}

void Constant::clickYS() {
    if (!isTest) Write("clickYS");
    Ask("clickYS");
}

void Constant::clickKF() {
    if (!isTest) Write("clickKF");
    Ask("openDialog", {HostValue::Text("客服邮箱"), HostValue::Text(config.serviceEmail)});
}

void Constant::changeState(int32_t n) {
    Write("changeState" + std::to_string(n));
    // Stored before asking, so the local state changes with or without a host.
    state = n;
    Ask("changeState", {HostValue::Int(n)});
}

void Constant::showTip(const std::string& s) {
    if (!isTest) Write("showTip：" + s);
    Ask("showTip", {HostValue::Text(s)});
}

void Constant::wuchu() {
    if (!isTest) Write("wuchu");
    Ask("wuchu");
}

// With a host the callback waits for RewardSucceeded; otherwise it runs before this function
// returns. Callers must be ready for both.
void Constant::openVideo(std::function<void()> callback) {
    Write("openVideo");
    if (onHost() && Ask("openVideo")) {
        // The host shows the video; its "RewardSuccess" grants this reward once.
        rewardEvent = std::move(callback);
        return;
    }
    // No host (or its video failed to open): granted at once, once per press, with the reward
    // sound.
    rewardEvent = nullptr;
    if (callback) callback();
    PlayRewardSound();
}

// Does nothing when no object with that tag, or no Audio_Manager on it, is found.
void Constant::PlayRewardSound() {
    if (GameObject* go = world().FindWithTag("Audio_Manager"))
        if (Audio_Manager* audio = go->GetComponent<Audio_Manager>()) audio->Reward();
}

void Constant::RewardSucceeded() {
    if (!rewardEvent) {
        Write("RewardSuccess with no video waiting: ignored");
        return;
    }
    // Taken out and cleared before it runs, so a reward that calls openVideo itself can store a
    // new one without losing it. The explicit nullptr is needed because a moved-from std::function
    // is not guaranteed to be empty.
    std::function<void()> reward = std::move(rewardEvent);
    rewardEvent = nullptr;
    reward();
    PlayRewardSound();
}

}  // namespace rf
