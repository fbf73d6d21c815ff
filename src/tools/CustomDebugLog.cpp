#include "tools/CustomDebugLog.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tools/DebugCanvas.h"

namespace rf {

Ref<CustomDebugLog> CustomDebugLog::INSTANCE;
Ref<Text> CustomDebugLog::debugTxt;
std::string CustomDebugLog::appentText;
int32_t CustomDebugLog::countMessages = 0;

void CustomDebugLog::AppendBuilder(std::string_view Advertiser, std::string_view value) {
    Text* shown = debugTxt.Get();
    if (!shown) return;
    ++countMessages;
    appentText += ' ';
    appentText += std::to_string(countMessages);
    appentText += ") ";
    appentText += Advertiser;
    appentText += "  ";
    appentText += value;
    appentText += "\n";
    // The list shows its last lines, as the log overlay does.
    int lines = 0;
    for (size_t i = appentText.size() - 1; i-- > 0;) {
        if (appentText[i] == '\n' && ++lines >= DebugCanvas::kMaxLines) {
            appentText.erase(0, i + 1);
            break;
        }
    }
    shown->text = appentText;
}

void CustomDebugLog::Awake() {
    // One live instance per world: a copy made by a scene loaded again removes itself. The
    // instance of another world (a second game started in one process) gives way to this one.
    if (CustomDebugLog* live = INSTANCE.Get(); live && live != this && &live->world() == &world()) {
        world().Destroy(gameObject());
        return;
    }
    INSTANCE = Ref<CustomDebugLog>(this);
    world().DontDestroyOnLoad(gameObject());
    GameObject* tagged = world().FindWithTag("DebugLog");
    debugTxt = tagged ? Ref<Text>(tagged->GetComponent<Text>()) : Ref<Text>();
    appentText.clear();
    countMessages = 0;
    if (Text* t = debugTxt.Get())
        if (Canvas* c = t->rootCanvas()) c->SetShown(DebugCanvas::debug);
}

void CustomDebugLog::OnDestroy() {
    if (INSTANCE.Get() == this) INSTANCE = {};
}

}  // namespace rf
