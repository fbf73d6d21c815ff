// Play scripts are checked whole before they run: each bad script below is refused with the one
// line that names its field, and the good ones read back what they say.
#include <gtest/gtest.h>

#include <string>

#include "tools/sim/BattleFile.h"
#include "tools/sim/BattleFileText.h"
#include "tools/sim/FloatText.h"
#include "tools/sim/PlayScript.h"
#include "tools/sim/SimOptions.h"

using namespace rf;
using namespace rf::sim;

namespace {

// Returns the message of a refused script. An accepted one comes back as "<accepted>", so a bad
// script that slips through shows up as a readable mismatch instead of an empty string. The
// 1280x720 passed here is the screen the point checks use: x = 1280 is already outside, because
// pixels run from 0 to 1279.
std::string ErrorOf(const std::string& text) {
    auto r = ParsePlayScript(text, 1280, 720);
    return r.value ? std::string("<accepted>") : r.error;
}

// The whole message is compared, not a part of it, so changing the wording, the quoting or a limit
// in the parser means changing this table too. Paths count steps from 0: "steps[1].press" is the
// second step.
TEST(PlayScript, BadScriptsNameTheirField) {
    // Several cases need earlier steps, because the parser tracks which fingers and buttons are
    // down as it goes: after press, release, release, the third step is refused since finger 0 is
    // already up. A press on a named element holds the finger just as a press on a point does. The
    // pinch case shows how the spacing is split around the centre: centre x 10 with spacing 100
    // puts the fingers at 10 - 50 = -40 and 10 + 50 = 60, and -40 is off the screen.
    const struct {
        const char* script;
        // Where the expected text is raw too, \x7f means four printable characters, since messages
        // must spell out control bytes and not emit them.
        const char* error;
    } cases[] = {
        {R"({"steps": [)", "not valid JSON: parse error at line 1, column 12: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {R"([1])", "expected a JSON object at the top"},
        {R"({"st\u007feps": []})", R"(st\x7feps: unknown field)"},
        {R"({"seed": "a\u007fb", "steps": []})", R"(seed: expected an integer 0 ... 4294967295, got "a\x7fb")"},
        {R"({"seed": [[1, 2], {"a": 3}], "steps": []})", "seed: expected an integer 0 ... 4294967295, got a list"},
        {R"({"steps": [{"key": "F\u001b5"}]})", R"(steps[0].key: unknown key "F\x1b5")"},
        {R"({"seed": 1})", "steps: missing field"},
        {R"({"seed": -1, "steps": []})", "seed: expected an integer 0 ... 4294967295, got -1"},
        {R"({"seed": 4294967296, "steps": []})", "seed: expected an integer 0 ... 4294967295, got 4294967296"},
        {R"({"steps": [], "speed": 2})", "speed: unknown field"},
        {R"({"steps": [{}]})", "steps[0]: a step needs an action (tap, press, drag, release, pinch, wheel, key, click, toggle, line, block, start, export, load, wait, waitFor, dump, host or screenshots)"},
        {R"({"steps": [{"tap": [1, 1], "wait": 1}]})", "steps[0]: a step has exactly one action, got \"tap\" and \"wait\""},
        {R"({"steps": [{"tap": [1, 1], "on": true}]})", "steps[0].on: unknown field for a tap step"},
        {R"({"steps": [{"tap": [1280, 10]}]})", "steps[0].tap: point [1280,10] is outside the 1280x720 screen"},
        {R"({"steps": [{"tap": [5, -1]}]})", "steps[0].tap: point [5,-1] is outside the 1280x720 screen"},
        {R"({"steps": [{"tap": [5]}]})", "steps[0].tap: expected a point [x, y] in pixels"},
        {R"({"steps": [{"tap": "Main_Gui//play_Btn"}]})", "steps[0].tap: expected an element name (B or A/B)"},
        {R"({"steps": [{"press": "MoveJoystick"}, {"press": [5, 5]}]})", "steps[1].press: finger 0 is already pressed"},
        {R"({"steps": [{"tap": [5, 5], "finger": 2}]})", "steps[0].finger: expected a whole number 0 ... 1"},
        {R"({"steps": [{"tap": [5, 5], "finger": 0, "button": "left"}]})", "steps[0].button: a step takes a finger or a button, not both"},
        {R"({"steps": [{"press": [5, 5], "button": "middle"}]})", "steps[0].button: expected \"left\" or \"right\""},
        {R"({"steps": [{"press": [5, 5]}, {"drag": [9, 9], "finger": 1}]})", "steps[1].drag: finger 1 is not pressed"},
        {R"({"steps": [{"press": [5, 5]}, {"release": null}, {"release": null}]})", "steps[2].release: finger 0 is not pressed"},
        {R"({"steps": [{"press": [5, 5]}, {"press": [6, 6]}]})", "steps[1].press: finger 0 is already pressed"},
        {R"({"steps": [{"press": [5, 5], "button": "right"}, {"press": [6, 6], "button": "right"}]})", "steps[1].press: the right button is already pressed"},
        {R"({"steps": [{"press": [5, 5]}, {"drag": [9, 9], "steps": 0}]})", "steps[1].steps: expected a whole number 1 ... 10000"},
        {R"({"steps": [{"pinch": [640, 360], "from": 0, "to": 100}]})", "steps[0].from: expected a spacing in pixels above 0"},
        {R"({"steps": [{"pinch": [640, 360], "from": 100}]})", "steps[0].to: missing field"},
        {R"({"steps": [{"pinch": [10, 360], "from": 100, "to": 50}]})", "steps[0].pinch: the fingers leave the screen (from x -40 to 60)"},
        {R"({"steps": [{"press": [5, 5], "finger": 1}, {"pinch": [640, 360], "from": 100, "to": 50}]})", "steps[1].pinch: finger 1 is already pressed"},
        {R"({"steps": [{"wheel": 0, "at": [5, 5]}]})", "steps[0].wheel: expected a number of wheel steps, not 0, within -1000 ... 1000"},
        {R"({"steps": [{"wheel": 2}]})", "steps[0].at: missing field"},
        {R"({"steps": [{"key": "Esc"}]})", "steps[0].key: unknown key \"Esc\""},
        {R"({"steps": [{"key": "Unknown"}]})", "steps[0].key: unknown key \"Unknown\""},
        {R"({"steps": [{"key": "R", "hold": 1}]})", "steps[0].hold: expected true or false"},
        {R"({"steps": [{"click": ""}]})", "steps[0].click: expected an element name (B or A/B)"},
        {R"({"steps": [{"click": "Main_Gui//play_Btn"}]})", "steps[0].click: expected an element name (B or A/B)"},
        {R"({"steps": [{"toggle": "Main_Gui/", "on": true}]})", "steps[0].toggle: expected an element name (B or A/B)"},
        {R"({"steps": [{"press": [5, 5]}, {"click": "play_Btn"}]})", "steps[1].click: finger 0 is already pressed"},
        {R"({"steps": [{"waitFor": "/play_Btn"}]})", "steps[0].waitFor: expected an element name (B or A/B)"},
        {R"({"steps": [{"waitFor": "play_Btn", "timeout": 0}]})", "steps[0].timeout: expected seconds of game time above 0, at most 3600"},
        {R"({"steps": [{"waitFor": "play_Btn", "timeout": "20"}]})", "steps[0].timeout: expected seconds of game time above 0, at most 3600"},
        {R"({"steps": [{"waitFor": "play_Btn", "on": true}]})", "steps[0].on: unknown field for a waitFor step"},
        {R"({"steps": [{"toggle": "AutoAction_Toggle"}]})", "steps[0].on: missing field"},
        {R"({"steps": [{"line": [[1, 1]]}]})", "steps[0].line: expected two points [P, Q]"},
        {R"({"steps": [{"block": [[1, 1], [2, 900]]}]})", "steps[0].block[1]: point [2,900] is outside the 1280x720 screen"},
        {R"({"steps": [{"line": [[1, 1], [2, 2]], "count": 0}]})", "steps[0].count: expected a whole number 1 ... 1000"},
        {R"({"steps": [{"start": false}]})", "steps[0].start: expected true"},
        {R"({"steps": [{"load": 3}]})", "steps[0].load: expected a file path"},
        {R"({"steps": [{"wait": -1}]})", "steps[0].wait: expected seconds of game time, 0 ... 3600"},
        {R"({"steps": [{"dump": "a b"}]})", "steps[0].dump: expected a label of 1-64 letters, digits, '-', '_' or '.'"},
        {R"({"steps": [{"dump": "x"}, {"wait": 1}, {"dump": "x"}]})", "steps[2].dump: label \"x\" is used twice"},
    };
    // EXPECT keeps the loop going after a mismatch, and the script is printed because the table
    // rows have no names.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.script), c.error) << c.script;
}

// Each step below is checked by its index, so inserting a step in the script shifts the numbers in
// the checks after it, including the one inside the expected path "steps[9].dump".
TEST(PlayScript, GoodScriptReadsBack) {
    // The right button is released before the pinch, and the script holds nothing down at its end.
    // The list has twelve steps, indices 0 to 11.
    auto r = ParsePlayScript(R"({"seed": 4294967295, "steps": [
        {"press": [10, 20], "button": "right"}, {"drag": [30, 40], "steps": 3, "button": "right"}, {"release": null, "button": "right"},
        {"pinch": [640, 360], "from": 100, "to": 300, "steps": 4}, {"key": "F5"}, {"key": "LeftShift", "hold": true},
        {"toggle": "Panel/AutoAction_Toggle", "on": false}, {"line": [[1, 2], [3, 4]], "count": 5}, {"wait": 0.5},
        {"dump": "a-b_c.1"}, {"waitFor": "Main_Gui/playLevels_Btn"}, {"waitFor": "ok_Btn", "timeout": 2.5}]})",
                             1280, 720);
    // Has to be an ASSERT: the next line dereferences the value, which a refused script does not
    // have.
    ASSERT_TRUE(r.value) << r.error;
    const PlayScript& s = *r.value;
    // The largest seed that fits 32 bits. One more, 4294967296, is among the refused scripts
    // above.
    EXPECT_EQ(s.seed, 4294967295u);
    // Stops the test on a wrong count, since the checks below index up to 11.
    ASSERT_EQ(s.steps.size(), 12u);
    // Naming a button makes the pointer a mouse, and "right" sets a second flag on top of that.
    EXPECT_TRUE(s.steps[0].pointer.mouse && s.steps[0].pointer.right);
    // Inside a drag, "steps" is the number of moves and has nothing to do with the script's own
    // list of the same name.
    EXPECT_EQ(s.steps[1].moves, 3);
    // A release written with null carries no point, which is recorded as a flag and not as a
    // position of 0, 0.
    EXPECT_FALSE(s.steps[2].hasAt);
    // A pinch keeps its starting spacing in from, while the "to" of the script ends up in spacing.
    EXPECT_EQ(s.steps[3].from, 100.0f);
    EXPECT_EQ(s.steps[3].spacing, 300.0f);
    EXPECT_EQ(s.steps[4].key, Key::F5);
    // hold has three states: absent, true and false. A key step without it must stay absent, so
    // comparing with false would not be the same check.
    EXPECT_FALSE(s.steps[4].hold.has_value());
    EXPECT_EQ(s.steps[5].hold, std::optional<bool>(true));
    EXPECT_EQ(s.steps[6].name, "Panel/AutoAction_Toggle");
    // The second point of a line, [3, 4], is stored in to.
    EXPECT_EQ(s.steps[7].to.y, 4.0f);
    EXPECT_EQ(s.steps[7].count, 5);
    EXPECT_EQ(s.steps[8].seconds, 0.5);
    // Each step remembers its own path in the form the error messages use.
    EXPECT_EQ(s.steps[9].path, "steps[9].dump");
    EXPECT_EQ(s.steps[10].name, "Main_Gui/playLevels_Btn");
    EXPECT_EQ(s.steps[10].seconds, 20.0);  // the default timeout
    EXPECT_EQ(s.steps[11].seconds, 2.5);
    // An empty list of steps is accepted, whereas leaving out "steps" is an error. Without a seed
    // in the script the value is 1.
    EXPECT_EQ(ParsePlayScript(R"({"steps": []})", 1280, 720).value->seed, 1u);
}

// Positions survive a write and a read as the very same floats, however they were computed.
TEST(BattleFileText, FloatsReadBackUnchanged) {
    BattleFile f;
    f.seed = 42;
    // Mostly values with no exact short decimal form, such as -1/3, along with a very small one
    // and a plain whole number.
    const float xs[] = {-0.1f, -12.345678f, -1.0f / 3.0f, -69.99999f, -1e-5f, -3.0f};
    // Computing z from x gives it rounding noise of its own, so both coordinates exercise the long
    // digits.
    for (float x : xs) f.blue.push_back({Army::Archer, x, x * 0.7f + 0.01f, 1});
    f.red.push_back({Army::Knight, 0.5f, -0.0f, 2});
    f.red.push_back({Army::SamuraiNEW, 7.123457f, 49.99f, 0});
    auto back = ParseBattleFile(BattleFileText(f), FieldLimits{}, nullptr);
    // On failure the generated text is printed as well, because the fault may lie in the writer or
    // in the reader.
    ASSERT_TRUE(back.value) << back.error << "\n" << BattleFileText(f);
    // Guards the indexing in the loop below.
    ASSERT_EQ(back.value->blue.size(), f.blue.size());
    EXPECT_EQ(back.value->seed, 42u);
    for (size_t i = 0; i < f.blue.size(); ++i) {
        // Exact equality is intended; a tolerance would hide a writer that drops the last digits.
        EXPECT_EQ(back.value->blue[i].x, f.blue[i].x);
        EXPECT_EQ(back.value->blue[i].z, f.blue[i].z);
        EXPECT_EQ(back.value->blue[i].level, 1);
    }
    EXPECT_EQ(back.value->red[1].troop, Army::SamuraiNEW);
    EXPECT_EQ(back.value->red[1].x, 7.123457f);
    // The float nearest to -0.35 is about -0.349999994. The shortest decimal that still reads back
    // as that same float is wanted, not its full expansion.
    EXPECT_EQ(ShortestFloat(-0.35f), "-0.35");
    // Negative zero loses its sign in the text. The two zeros compare equal, so a position read
    // back still matches.
    EXPECT_EQ(ShortestFloat(-0.0f), "0");
    // This variant keeps a fraction on whole numbers, and leaves a number that already has one as
    // it is.
    EXPECT_EQ(ShortestFloatWithFraction(3.0f), "3.0");
    EXPECT_EQ(ShortestFloatWithFraction(0.25f), "0.25");
}

}  // namespace

namespace {

TEST(PlayCommandLine, PlayTakesAScriptADataFolderAndAFixedClock) {
    // The list starts with the command itself; there is no program name in front of it.
    auto o = rf::sim::ParseCommandLine({"play", "s.json", "--data-dir", "d", "--size", "1024x768", "--picture", "p"});
    ASSERT_TRUE(o.options) << o.error;
    EXPECT_EQ(o.options->command, rf::sim::Command::Play);
    EXPECT_EQ(o.options->file, "s.json");
    EXPECT_EQ(o.options->dataDir, "d");
    // No --now was given, so this is the fixed default, which keeps a run independent of the
    // machine's clock.
    EXPECT_EQ(o.options->now, "2000-01-01T00:00:00");
    EXPECT_EQ(o.options->pictureWidth, 1024);
    // 29 February exists in 2024, a leap year, so a valid leap day must pass.
    EXPECT_EQ(rf::sim::ParseCommandLine({"play", "s.json", "--now", "2024-02-29T23:59:59"}).options->now, "2024-02-29T23:59:59");
    // In turn: a month past 12, a space where the T belongs, an hour past 23, and text that is no
    // date at all.
    for (const char* bad : {"2000-13-01T00:00:00", "2000-01-01 00:00:00", "2000-01-01T24:00:00", "yesterday"})
        EXPECT_EQ(rf::sim::ParseCommandLine({"play", "s.json", "--now", bad}).error,
                  std::string("--now: expected YYYY-MM-DDTHH:MM:SS, got \"") + bad + "\"");
    // The file is required, though "-" may stand in for it.
    EXPECT_EQ(rf::sim::ParseCommandLine({"play"}).error, "play needs a FILE (\"-\" for standard input)");
}

}  // namespace
