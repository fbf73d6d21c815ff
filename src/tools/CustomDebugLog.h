#pragma once
// A numbered on-screen list of labelled values for developers: " 1) label  value", one line per
// AppendBuilder. One instance lives at a time and survives scene loads, so a scene loaded again
// keeps the list; its text is the element of the object tagged "DebugLog", a handle that reads as
// none once that object is gone. Shown while the debug overlay is on (F3).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Text;

class CustomDebugLog : public Behaviour<CustomDebugLog> {
public:
    static Ref<CustomDebugLog> INSTANCE;
    static Ref<Text> debugTxt;
    static std::string appentText;
    static int32_t countMessages;

    static void AppendBuilder(std::string_view Advertiser, std::string_view value);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace rf
