/*
 * Checks the log through its public calls: which lines it holds, when its listener hears them and
 * what reaches stderr. Logs with echo off keep the test output quiet, and Held copies the stored
 * lines into a vector so that one comparison covers both content and order.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rf {
namespace {

std::vector<std::string> Held(const Log& log) { return {log.Lines().begin(), log.Lines().end()}; }

TEST(LogTest, KeepsTheNewestLinesUpToCapacityWithoutLineEnds) {
    Log log(false, 3);
    // With room for three, "four" pushes out "one" and "five" pushes out "two". "three\r\n" must
    // lose both of its end characters.
    for (const char* line : {"one", "two\n", "three\r\n", "four", "five"}) log.Write(line);

    EXPECT_EQ(Held(log), (std::vector<std::string>{"three", "four", "five"}));
    EXPECT_TRUE(log.Contains("hre"));
    EXPECT_FALSE(log.Contains("two"));  // dropped as the oldest
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(log.Contains("five"));

    Log none(false, 0);
    none.Write("gone");
    EXPECT_TRUE(none.Lines().empty());
}

TEST(LogTest, ListenerSeesEachLineAfterItIsStored) {
    Log log(false, 2);
    std::vector<std::string> first;
    std::vector<std::string> second;
    log.SetListener([&](const std::string& line) {
        // Runs inside Write, so it shows that the line is already stored when the listener is
        // called.
        EXPECT_EQ(log.Lines().back(), line);
        first.push_back(line);
    });
    log.Write("a");
    log.Write("b");
    log.Write("c\n");  // the log is full: the oldest line makes room
    // A new listener replaces the former one, so "d" must reach second alone.
    log.SetListener([&](const std::string& line) { second.push_back(line); });
    log.Write("d");
    log.SetListener(nullptr);
    log.Write("e");

    EXPECT_EQ(first, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(second, (std::vector<std::string>{"d"}));
    EXPECT_EQ(Held(log), (std::vector<std::string>{"d", "e"}));

    // A log that holds nothing still tells its listener.
    Log none(false, 0);
    std::vector<std::string> heard;
    none.SetListener([&](const std::string& line) { heard.push_back(line); });
    none.Write("x\n");
    EXPECT_EQ(heard, (std::vector<std::string>{"x"}));
}

TEST(LogTest, EchoesToStderrOnlyWhileEchoIsOn) {
    Log log;
    EXPECT_TRUE(log.EchoToStderr());
    testing::internal::CaptureStderr();
    log.Write("loud\n");
    log.SetEchoToStderr(false);
    log.Write("quiet");
    log.SetEchoToStderr(true);
    log.Write("客服邮箱");
    // The echo ends each line exactly once, whether or not the text came with a line end.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud\n客服邮箱\n");
    EXPECT_EQ(Held(log), (std::vector<std::string>{"loud", "quiet", "客服邮箱"}));
}

}  // namespace
}  // namespace rf
