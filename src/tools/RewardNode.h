#pragma once
// Receives the host's calls to the object "RewardNode": "RewardSuccess" when a reward video was
// watched to the end. It lives for the whole run (survives scene loads). A success with no
// Constant in use (during a scene change) is ignored with a log line.
#include "platform/Component.h"

namespace rf {

class RewardNode : public Behaviour<RewardNode> {
public:
    void RewardSuccess();

    void Awake() override;
    void OnDestroy() override;

private:
    int receiver_ = 0;
};

}  // namespace rf
