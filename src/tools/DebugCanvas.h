#pragma once
// An on-screen log for developers where no console is at hand: each message is a line "-> msg",
// and a message repeated in a row only raises a count after it ("-> msg (3)"). It is off by
// default (F3 switches it); while it is on it also shows every line of its world's log, folded the
// same way but never written back. One instance lives at a time and survives scene loads; the
// text keeps its last 200 lines.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Text;

class DebugCanvas : public Behaviour<DebugCanvas> {
public:
    static constexpr int kMaxLines = 200;

    Ref<Text> text;  // the text element, set before the object is activated

    static Ref<DebugCanvas> INSTANCE;
    static Ref<Text> m_text;
    static std::string old_msg;
    static int32_t counter;
    static bool debug;

    // Shows `msg` and writes it to the debug log; does nothing at all while `debug` is false.
    static void Log(std::string_view msg);
    void ClearText();
    static std::string ReplaceLastOccurrence(const std::string& source, const std::string& find, const std::string& replace);
    // Switches `debug` and shows or hides both overlays.
    static void SetDebug(bool on);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The repeat rule on the shown text, without writing to the log.
    static void Show(std::string_view msg);
    static bool writingLog_;
};

}  // namespace rf
