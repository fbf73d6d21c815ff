/*
 * Shows or hides a button by its role and passes its clicks on to Constant. Awake finds the
 * Button, Start hooks up OnClick and decides visibility once from what Constant reports. OnClick
 * serves only the more-games, privacy, service and exit roles; clickReward and changeLang are
 * separate public entry points.
 */
#include "tools/ButtonMgr.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteNames.h"
#include "tools/Constant.h"

namespace rf {

bool ButtonMgr::HasAgePicture(int32_t age) {
    for (int plate : SpriteNames::AgePlates())
        if (plate == age) return true;
    return false;
}

void ButtonMgr::Awake() { btn = Ref<Button>(gameObject().GetComponent<Button>()); }

void ButtonMgr::Start() {
    if (Button* b = btn.Get()) b->onClick.AddListener([this] { OnClick(); });
    gameObject().SetActive(false);
    Constant* c = &Constant::In(world());
    bool shown = false;
    // Roles that set nothing, INSTALL and NATIVEICON, stay hidden on all channels. In test mode
    // getChannel gives "none" and getReward false, so only EXIT and AGE appear.
    switch (name) {
    case BTN::REWARD: shown = c->getReward(); break;
    case BTN::MOREGAME: shown = c->getChannel() == "oppo"; break;
    case BTN::YINSI: shown = c->getChannel() != "none" && c->getChannel() != "overseas"; break;
    case BTN::KEFU: shown = c->getChannel() == "oppo" || c->getChannel() == "vivo" || c->getChannel() == "hwedu"; break;
    case BTN::EXIT: shown = true; break;
    case BTN::AGE:
        shown = c->getChannel() != "overseas";
        if (shown) {
            const int32_t age = c->getAge();
            // Without a plate the picture is cleared and nothing is drawn in its place.
            if (Image* image = gameObject().GetComponent<Image>()) {
                image->sprite = HasAgePicture(age) ? SpriteNames::AgePlateName(age) : std::string();
                image->SetEnabled(!image->sprite.empty());
            }
        }
        break;
    case BTN::LANG: shown = c->getChannel() == "hw"; break;
    case BTN::INSTALL:
    case BTN::NATIVEICON: break;
    }
    if (shown) gameObject().SetActive(true);
}

void ButtonMgr::OnClick() {
    Constant* c = &Constant::In(world());
    switch (name) {
    case BTN::MOREGAME: c->moreGame(); break;
    case BTN::YINSI: c->clickYS(); break;
    case BTN::KEFU: c->clickKF(); break;
    case BTN::EXIT: c->exit(); break;
    default: break;
    }
}

void ButtonMgr::clickReward() {
    // The callback may run long after this call, so it captures the world and not `this`.
    World* w = &world();
    Constant::In(*w).openVideo([w] { w->log().Write("激励回调成功"); });
}

void ButtonMgr::changeLang() {
    if (PreferenceStore* store = world().preferences()) {
        // Any stored value other than "zh" switches to "zh", so only "zh" leads to "en".
        store->SetString("lang", store->GetString("lang") == "zh" ? "en" : "zh");
        store->Flush();
    }
}

}  // namespace rf
