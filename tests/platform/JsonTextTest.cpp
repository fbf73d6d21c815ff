#include "platform/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace rf {
namespace {

TEST(JsonText, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        std::string text;
        int limit;
        bool deeper;
    };
    const Case cases[] = {
        {"[[[]]]", 3, false},
        {"[[[[]]]]", 3, true},
        {R"({"a":{"b":[1]}})", 3, false},
        {R"({"a":{"b":[[1]]}})", 3, true},
        {R"(["[[[[[[", "\"[[[[["])", 1, false},  // brackets and escaped quotes inside strings
        {"]]]]][[[", 3, false},                       // stray closers never go below zero
        {std::string(100000, '['), 64, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonNestsDeeperThan(c.text, c.limit), c.deeper) << c.text.substr(0, 40);
    }
}

TEST(JsonText, MessagesQuoteOutsideTextOnOnePrintableLine) {
    EXPECT_EQ(QuotedForMessage("Kni\nght"), R"("Kni\nght")");
    EXPECT_EQ(QuotedForMessage("a\"b\\c\x1b[2J\x7f"), R"("a\"b\\c\x1b[2J\x7f")");
    EXPECT_EQ(QuotedForMessage("长城"), "\"长城\"");
    EXPECT_EQ(QuotedForMessage(std::string(100, 'x'), 4), "\"xxxx\"...");
    // A cut never splits a character: "长" is three bytes.
    EXPECT_EQ(QuotedForMessage("长城", 4), "\"长\"...");
    EXPECT_EQ(EscapedForMessage("line\r\nnext", 100), R"(line\r\nnext)");
}

}  // namespace
}  // namespace rf
