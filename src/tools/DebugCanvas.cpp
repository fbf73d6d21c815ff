/*
 * Folds messages from two sources into one on-screen text: direct calls to Log and lines arriving
 * through the world's log listener, both ending in Show. The text handle, the last message and its
 * count are static, so they belong to the overlay as a whole, and an instance only binds them in
 * Awake and releases the text and listener in OnDestroy. Log also writes to the same log it
 * listens to, which is why writingLog_ brackets that write.
 */
#include "tools/DebugCanvas.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tools/CustomDebugLog.h"

namespace rf {

Ref<DebugCanvas> DebugCanvas::INSTANCE;
Ref<Text> DebugCanvas::m_text;
std::string DebugCanvas::old_msg;
int32_t DebugCanvas::counter = 1;
bool DebugCanvas::debug = false;
bool DebugCanvas::writingLog_ = false;

namespace {

// Drops the oldest lines beyond `most`.
void KeepLastLines(std::string& s, int most) {
    // Counts newlines from the end and cuts just after the one numbered `most`: with most = 2,
    // "a\nb\nc" becomes "b\nc". Shorter text is left as it is.
    int lines = 0;
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] == '\n' && ++lines >= most) {
            s.erase(0, i + 1);
            return;
        }
    }
}

std::string Parenthesised(int32_t n) {
    std::string s(1, '(');
    s += std::to_string(n);
    s += ')';
    return s;
}

void ShowCanvasOf(const Ref<Text>& text, bool shown) {
    if (Text* t = text.Get())
        if (Canvas* c = t->rootCanvas()) c->SetShown(shown);
}

}  // namespace

std::string DebugCanvas::ReplaceLastOccurrence(const std::string& source, const std::string& find, const std::string& replace) {
    const size_t at = source.rfind(find);
    // rfind finds an empty string at the very end, so without the first test an empty `find` would
    // append `replace`.
    if (find.empty() || at == std::string::npos) return source;
    std::string out = source;
    out.replace(at, find.size(), replace);
    return out;
}

void DebugCanvas::Show(std::string_view msg) {
    Text* shown = m_text.Get();
    if (!shown) return;
    // Three calls with "hit" show "-> hit", then "-> hit (2)", then "-> hit (3)". Replacing the
    // last "(2)" leaves the same characters in earlier lines alone.
    if (msg == old_msg) {
        ++counter;
        if (counter == 2) shown->text += " (2)";
        else shown->text = ReplaceLastOccurrence(shown->text, Parenthesised(counter - 1), Parenthesised(counter));
    } else {
        counter = 1;
        shown->text += "\n-> ";
        shown->text += msg;
        old_msg = std::string(msg);
        KeepLastLines(shown->text, kMaxLines);
    }
}

void DebugCanvas::Log(std::string_view msg) {
    if (!debug) return;
    Show(msg);
    // The world's log line is not shown a second time by the listener.
    if (Text* shown = m_text.Get()) {
        writingLog_ = true;
        shown->world().log().Write(msg);
        writingLog_ = false;
    }
}

void DebugCanvas::ClearText() {
    if (Text* t = m_text.Get()) t->text.clear();
}

void DebugCanvas::SetDebug(bool on) {
    debug = on;
    ShowCanvasOf(m_text, on);
    ShowCanvasOf(CustomDebugLog::debugTxt, on);
}

void DebugCanvas::Awake() {
    // One live instance per world: a copy made by a scene loaded again removes itself. The
    // instance of another world (a second game started in one process) gives way to this one.
    if (DebugCanvas* live = INSTANCE.Get(); live && live != this && &live->world() == &world()) {
        world().Destroy(gameObject());
        return;
    }
    INSTANCE = Ref<DebugCanvas>(this);
    world().DontDestroyOnLoad(gameObject());
    m_text = text;
    // The listener calls Show, not Log, because Log would write the line to the log again. It
    // captures nothing and works on static state alone.
    world().log().SetListener([](const std::string& line) {
        if (debug && !writingLog_) Show(line);
    });
    ShowCanvasOf(m_text, debug);
}

void DebugCanvas::Update() {
    const InputSystem* in = world().findSystem<InputSystem>();
    if (in && in->GetKeyDown(Key::F3)) SetDebug(!debug);
}

void DebugCanvas::OnDestroy() {
    // A copy that removed itself in Awake also ends here; it must not unhook the live instance's
    // listener and text.
    if (INSTANCE.Get() != this) return;
    world().log().SetListener(nullptr);
    INSTANCE = {};
    m_text = {};
}

}  // namespace rf
