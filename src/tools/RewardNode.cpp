/*
 * Passes the host's "RewardSuccess" on to the Constant in use, which holds the waiting reward.
 */
#include "tools/RewardNode.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/host/HostLink.h"
#include "tools/Constant.h"

namespace rf {

void RewardNode::Awake() {
    world().DontDestroyOnLoad(gameObject());
    // The host finds this receiver by the object's name. The callback captures `this`, so
    // OnDestroy must remove it using the number kept here.
    receiver_ = world().system<HostLink>().AddReceiver(gameObject().name(), "RewardSuccess", [this] { RewardSuccess(); });
}

void RewardNode::OnDestroy() { world().system<HostLink>().RemoveReceiver(receiver_); }

void RewardNode::RewardSuccess() {
    world().log().Write("RewardSuccess");
    Constant* constant = Constant::instance.Get();
    if (!constant) {
        world().log().Write("RewardSuccess with no Constant in use: ignored");
        return;
    }
    constant->RewardSucceeded();
}

}  // namespace rf
