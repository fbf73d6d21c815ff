/*
 * Start asks the channel whether to show the notice, and either way ends in DownHealth, which
 * loads the next scene. With no Constant in use the channel reads as "none", so the notice is
 * skipped.
 */
#include "tools/Health.h"

#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "tools/Constant.h"

namespace rf {

void Health::Start() {
    Constant* c = Constant::instance.Get();
    auto channel = [c] { return c ? c->getChannel() : std::string("none"); };
    GameObject* notice = health.Get();
    if (channel() == "none" || channel() == "overseas" || channel() == "hwedu") {
        if (notice) notice->SetActive(false);
        DownHealth();
    } else {
        if (notice) {
            notice->SetActive(true);
            if (Transform* agency = notice->transform().Find("Agency"))
                if (Text* t = agency->gameObject().GetComponent<Text>()) t->text = "著作权人：" + (c ? c->getRuanZhu() : std::string());
        }
        // The move to the next scene does not depend on the notice object: without one, the 3 s
        // still pass and the scene loads.
        Invoke("DownHealth", 3.0f, [this] { DownHealth(); });
    }
    // Runs in the same Start call on both branches, so the language is stored without waiting for
    // the 3 s.
    if (PreferenceStore* store = world().preferences()) {
        store->SetString("lang", channel() == "overseas" ? "en" : "zh");
        store->Flush();
    }
}

void Health::DownHealth() {
    // Once only: a second request while the next scene loads changes nothing.
    if (loading_) return;
    loading_ = true;
    world().LoadSceneAsync(NextScene);
}

void Health::Initialize() {
    if (world().activeSceneName() != "health") world().LoadScene("health");
}

}  // namespace rf
