#pragma once
// The start-up health notice some channels show: for 3 s the notice with the rights holder's
// name, then the next scene; other channels go on at once. It also stores the interface language
// ("lang": "en" on the overseas channel, "zh" otherwise).
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class GameObject;

class Health : public Behaviour<Health> {
public:
    Ref<GameObject> health;  // the notice, with a child text "Agency"
    std::string NextScene;

    void DownHealth();
    void Initialize();

    void Start() override;

private:
    bool loading_ = false;
};

}  // namespace rf
