/*
 * Checks the text going into and coming out of the battle simulator: the command line, the battle
 * and balance JSON files, and the one-line JSON result. No battle is run here; the tests hand
 * strings to a parser, which answers with either a value or an error message, or give a
 * hand-filled outcome to the formatter. Refusals are mostly held in tables of input and expected
 * message, so a new rule usually means a new row. The tests share no changing state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "tools/sim/BattleFile.h"
#include "tools/sim/ResultJson.h"
#include "tools/sim/SimOptions.h"

using namespace rf;
using namespace rf::sim;

namespace {
// Every unit gets a 1 m x 1 m placement box around its spot.
Bounds UnitBox(Army, float x, float z, bool) { return {{x, 0.5f, z}, {0.5f, 0.5f, 0.5f}}; }

// Drops the parsed value and keeps the message, so an accepted file reads as an empty string. The
// acceptance checks at the end of the bad-field test depend on that.
std::string BattleError(const std::string& text) { return ParseBattleFile(text, {}, UnitBox).error; }
}  // namespace

TEST(SimCommandLine, OptionFormsAndPlacesMeanTheSame) {
    auto a = ParseCommandLine({"battle", "f.json", "--max-seconds", "0.5"});
    auto b = ParseCommandLine({"--max-seconds=0.5", "battle", "f.json"});
    // Must be an ASSERT: the next lines read through both optionals, which is undefined if either
    // is empty. The two error texts are printed on failure to show which form was refused.
    ASSERT_TRUE(a.options && b.options) << a.error << b.error;
    EXPECT_EQ(a.options->maxSeconds, 0.5);
    EXPECT_EQ(b.options->maxSeconds, 0.5);
    EXPECT_EQ(b.options->file, "f.json");
    auto stdin_ = ParseCommandLine({"battle", "-"});
    ASSERT_TRUE(stdin_.options);
    // A lone dash is kept as the file name and is not taken for an option, although it starts like
    // one.
    EXPECT_EQ(stdin_.options->file, "-");
    auto prof = ParseCommandLine({"profile", "--count", "3", "--troops=Man,AxeMan", "--seed", "4"});
    ASSERT_TRUE(prof.options) << prof.error;
    EXPECT_EQ(prof.options->count, 3);
    // The list is split at the comma and keeps its order. The extra parentheses are needed because
    // the preprocessor would otherwise take the comma inside the braces as one between macro
    // arguments.
    EXPECT_EQ(prof.options->troops, (std::vector<std::string>{"Man", "AxeMan"}));
    EXPECT_EQ(prof.options->seed, 4u);
    EXPECT_EQ(ParseCommandLine({"--help"}).options->command, Command::Help);
}

// Zero counts as not positive for --max-seconds. The size 8x720 has the right shape and is still
// refused, so that message covers the range of the numbers as well; 64x48 passes in the help test
// further down.
TEST(SimCommandLine, BadUsageIsOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{}, "no command given"},
        {{"fly-to-the-moon"}, "unknown command \"fly-to-the-moon\""},
        {{"battle"}, "battle needs a FILE"},
        {{"battle", "a", "b"}, "unexpected argument \"b\""},
        {{"battle", "a", "--max-seconds", "0"}, "--max-seconds: expected a positive number"},
        {{"battle", "a", "--max-seconds"}, "--max-seconds needs a value"},
        {{"battle", "a", "--frobnicate"}, "unknown option --frobnicate"},
        {{"profile"}, "profile needs --count N"},
        {{"profile", "--count", "2", "--level", "3"}, "--level: expected 0, 1 or 2"},
        {{"battle", "a", "--size", "8x720"}, "--size: expected WIDTHxHEIGHT"},
    };
    for (const auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.options);
        // Searches for a part of the message, so wording around the expected text may change
        // without breaking the row.
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << "got: " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(BattleFileInput, AcceptsAGoodFile) {
    auto r = ParseBattleFile(R"({"seed": 4294967295, "blue": [{"troop": "Knight", "x": -10, "z": 0, "level": 2}],
                                 "red": [{"troop": "SamuraiNEW", "x": 5.5, "z": -49.9}]})",
                             {}, UnitBox);
    ASSERT_TRUE(r.value) << r.error;
    // 4294967295 is 2^32 - 1, the largest seed that fits in 32 bits. The bad-field table holds the
    // other side of the limit, 4294967296, which is refused.
    EXPECT_EQ(r.value->seed, 4294967295u);
    ASSERT_EQ(r.value->blue.size(), 1u);
    EXPECT_EQ(r.value->blue[0].troop, Army::Knight);
    EXPECT_EQ(r.value->blue[0].level, 2);
    // The red unit gives no level in the file, so this checks that a left-out level becomes 0.
    EXPECT_EQ(r.value->red[0].level, 0);
    // -49.9 has no exact binary form, so the comparison allows a few units in the last place. The
    // value also sits just inside the |z| < 50 limit.
    EXPECT_FLOAT_EQ(r.value->red[0].z, -49.9f);
    // Both lists must be present but may be empty, and 0 is a valid seed.
    EXPECT_TRUE(ParseBattleFile(R"({"seed": 0, "blue": [], "red": []})", {}, UnitBox).value);
}

// The overlap row follows from UnitBox, whose boxes reach 0.5 m each way: at x = -5 and -5.5 they
// span -5.5 to -4.5 and -6 to -5, sharing half a metre. At -5 and -6 they meet only at -5.5, which
// is accepted at the end. Blue's range is open at both ends, so 0 and -70 are both refused.
TEST(BattleFileInput, EveryBadFieldIsNamedByItsPath) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"seed": 1, "blue": [{"troop": "Dragoon", "x": -5, "z": 0}], "red": []})", "blue[0].troop: unknown troop \"Dragoon\""},
        {R"({"seed": 1, "blue": [], "red": [{"troop": "Man", "x": 5, "z": 0}, {"troop": "Knigt", "x": 8, "z": 0}]})", "red[1].troop: unknown troop \"Knigt\""},
        {R"({"seed": 1, "blue": [{"troop": "None", "x": -5, "z": 0}], "red": []})", "unknown troop \"None\""},
        {R"({"seed": 1, "blue": [{"troop": "man", "x": -5, "z": 0}], "red": []})", "unknown troop \"man\""},
        {R"({"blue": [], "red": []})", "seed: missing field"},
        {R"({"seed": -1, "blue": [], "red": []})", "seed: expected an integer"},
        {R"({"seed": 1.5, "blue": [], "red": []})", "seed: expected an integer"},
        {R"({"seed": 4294967296, "blue": [], "red": []})", "seed: expected an integer"},
        {R"({"seed": 1, "blue": [], "red": [], "green": []})", "green: unknown field"},
        {R"({"seed": 1, "environment": "Moon", "blue": [], "red": []})", "environment: unknown environment \"Moon\""},
        {R"({"seed": 1, "environment": "None", "blue": [], "red": []})", "environment: unknown environment \"None\""},
        {R"({"seed": 1, "blue": [{"troop": "Man", "x": -5, "z": 0, "hp": 9}], "red": []})", "blue[0].hp: unknown field"},
        // Found by fuzzing: a DEL byte in a key reached the message raw.
        {"{\"seed\": 1, \"blue\": [{\"tro\x7fp\": 1}], \"red\": []}", R"(blue[0].tro\x7fp: unknown field)"},
        {R"({"seed": 1, "blue": [{"troop": "Man", "z": 0}], "red": []})", "blue[0].x: missing field"},
        {R"({"seed": 1, "blue": [{"troop": "Man", "x": "left", "z": 0}], "red": []})", "blue[0].x: expected a number"},
        {R"({"seed": 1, "blue": [{"troop": "Man", "x": -5, "z": 0, "level": 3}], "red": []})", "blue[0].level: level 3 is outside 0-2"},
        {R"({"seed": 1, "blue": [{"troop": "Man", "x": -5, "z": 0, "level": -1}], "red": []})", "blue[0].level"},
        {R"({"seed": 1, "blue": [{"troop": "Man", "x": 5, "z": 0}], "red": []})", "blue[0].x: blue units need -70 < x < 0"},
        {R"({"seed": 1, "blue": [], "red": [{"troop": "Man", "x": -5, "z": 0}]})", "red[0].x: red units need 0 <= x < 70"},
        {R"({"seed": 1, "blue": [{"troop": "Man", "x": 0, "z": 0}], "red": []})", "blue[0].x"},
        {R"({"seed": 1, "blue": [{"troop": "Man", "x": -5, "z": 50}], "red": []})", "blue[0].z: units need |z| < 50"},
        {R"({"seed": 1, "blue": [{"troop": "Man", "x": -70, "z": 0}], "red": []})", "blue[0].x"},
        {R"({"seed": 1, "blue": [{"troop": "Man", "x": -5, "z": 0}, {"troop": "Knight", "x": -5.5, "z": 0}], "red": []})",
         "blue[1] (Knight) overlaps blue[0] (Man)"},
        {R"({"seed": 1, "blue": "many", "red": []})", "blue: expected a list of units"},
        {R"({"seed": 1, "blue": []})", "red: missing field"},
        {R"({"seed": 1, "blue": [)", "not valid JSON: parse error at line 1, column 22"},
        {"[1, 2, 3]", "expected a JSON object"},
    };
    for (const auto& c : cases) {
        std::string e = BattleError(c.text);
        // Some rows expect only the field's path, such as blue[0].x, and so check which field is
        // blamed but not the wording.
        EXPECT_NE(e.find(c.expected), std::string::npos) << c.text << "\n got: " << e;
        // Holds for the JSON library's own parse errors too, which are passed on inside the
        // message.
        EXPECT_EQ(e.find('\n'), std::string::npos) << e;
    }
    // The field splits at x = 0, which belongs to red: every placement can be written to a file.
    EXPECT_EQ(BattleError(R"({"seed": 1, "blue": [], "red": [{"troop": "Man", "x": 0, "z": 0}]})"), "");
    // The design a file was placed on is optional.
    EXPECT_EQ(BattleError(R"({"seed": 1, "environment": "Volcano", "blue": [], "red": []})"), "");
    // Boxes that only touch are allowed.
    EXPECT_EQ(BattleError(R"({"seed": 1, "blue": [{"troop": "Man", "x": -5, "z": 0}, {"troop": "Man", "x": -6, "z": 0}], "red": []})"), "");
}

TEST(BalanceFileInput, DefaultsAndErrors) {
    auto r = ParseBalanceFile(R"({"seed": 5, "xPos": 10, "blue": [{"troop": "Man", "level": 0}], "red": [{"troop": "AxeMan"}]})");
    ASSERT_TRUE(r.value) << r.error;
    // The file sets only seed and xPos, so this 15 and the two 5s below are the parser's defaults.
    // The layout tests that leave these fields out rely on the same numbers.
    EXPECT_EQ(r.value->zTop, 15.0f);
    EXPECT_EQ(r.value->xOffset, 5.0f);
    EXPECT_EQ(r.value->zOffset, 5.0f);
    EXPECT_EQ(r.value->red[0].troop, Army::AxeMan);
    // Unlike the other layout numbers, xPos has no default and must be given.
    EXPECT_NE(ParseBalanceFile(R"({"seed": 5, "blue": [], "red": []})").error.find("xPos: missing field"), std::string::npos);
    // A balance unit may not carry its own x, because positions come from the layout; the same key
    // is required in a battle file.
    EXPECT_NE(ParseBalanceFile(R"({"seed": 5, "xPos": 1, "blue": [{"troop": "Man", "x": 1}], "red": []})").error.find("blue[0].x: unknown field"),
              std::string::npos);
}

// Balance layouts must put every unit on the field: the layout walks columns of 7 units (zTop 15,
// zOffset 5) and steps out by xOffset after each full column; red starts its columns at zTop again
// but at the x where blue's layout ended.
TEST(BalanceFileInput, LayoutsMustFitTheField) {
    // Puts the separator before each entry but the first, so units(2) gives two entries with one
    // comma between them and units(0) gives an empty list.
    auto units = [](int n) {
        std::string list;
        for (int i = 0; i < n; ++i) list += std::string(i ? ", " : "") + R"({"troop": "Man"})";
        return "[" + list + "]";
    };
    // The layout text is pasted as it stands between two commas, so it must be one or more
    // complete JSON fields without a comma at either end.
    auto error = [&](const std::string& layout, int blue, int red) {
        return ParseBalanceFile(R"({"seed": 1, )" + layout + R"(, "blue": )" + units(blue) + R"(, "red": )" + units(red) + "}")
            .error;
    };
    // With the defaults a column runs z = 15, 10, 5, 0, -5, -10, -15. The x moves on as soon as
    // the seventh unit is placed, even if none follows: from xPos 60 and xOffset 10, 7 blue and no
    // red pass because nobody stands at 70, while one red unit lands there and fails. An xOffset
    // of 1e30 passes its own check and is caught only when the eighth unit is placed.
    struct Case {
        std::string layout;
        int blue, red;
        const char* expected;  // empty: accepted
    } cases[] = {
        {R"("xPos": 10)", 7, 7, ""},
        // 6 blue leave their column open, so red fills one at 60 and its 8th unit steps out to 70.
        {R"("xPos": 60, "xOffset": 10)", 6, 7, ""},
        {R"("xPos": 60, "xOffset": 10)", 6, 8, "red[7]: laid out at x = 70, off the field (|x| < 70)"},
        // 7 blue close their column: red begins at 70.
        {R"("xPos": 60, "xOffset": 10)", 7, 0, ""},
        {R"("xPos": 60, "xOffset": 10)", 7, 1, "red[0]: laid out at x = 70"},
        {R"("xPos": 60, "xOffset": 10)", 8, 0, "blue[7]: laid out at x = -70"},
        {R"("xPos": 1e30)", 1, 1, "xPos: expected 0 < xPos < 70, got 1e+30"},
        {R"("xPos": 0)", 1, 1, "xPos: expected 0 < xPos < 70"},
        {R"("xPos": 10, "zTop": 50)", 1, 1, "zTop: expected 0 <= zTop < 50"},
        {R"("xPos": 10, "zTop": -1)", 1, 1, "zTop: expected 0 <= zTop < 50"},
        {R"("xPos": 10, "zOffset": 0)", 1, 1, "zOffset: expected a number greater than 0"},
        {R"("xPos": 10, "xOffset": -5)", 1, 1, "xOffset: expected a number of at least 0"},
        {R"("xPos": 10, "xOffset": 1e30)", 8, 0, "blue[7]: laid out at x = -1e+30"},
    };
    for (const Case& c : cases) {
        const std::string e = error(c.layout, c.blue, c.red);
        // The empty case needs its own branch: searching for an empty string succeeds in any text,
        // so the check below would accept every error.
        if (*c.expected == '\0') {
            EXPECT_EQ(e, "") << c.layout;
        } else {
            EXPECT_NE(e.find(c.expected), std::string::npos) << c.layout << "\n got: " << e;
        }
    }
}

// --help lists for each command the options it takes; the parser takes exactly those.
TEST(SimCommandLine, EachCommandTakesTheOptionsItsHelpLists) {
    const std::string help = HelpText();
    // Every option of the options section, with a good value for it.
    const std::map<std::string, std::vector<std::string>> values = {
        {"max-seconds", {"5"}}, {"log", {}},       {"count", {"3"}}, {"troops", {"Man"}},   {"level", {"1"}},
        {"seed", {"9"}},        {"picture", {"p.png"}}, {"at", {"2"}}, {"size", {"64x48"}}, {"gold", {"500"}},
        {"seeds", {"2"}},       {"jobs", {"2"}},   {"mirror", {}},   {"levels", {"l.json"}}, {"data-dir", {"d"}},
        {"now", {"2001-02-03T04:05:06"}}, {"out", {"o"}}, {"transparent", {}}, {"target", {"Feature"}},
        {"orientation", {"Landscape"}}, {"environment", {"Volcano"}}, {"overview", {}}, {"host", {"h.json"}},
        {"threads", {"3"}},
    };
    std::set<std::string> listed;
    const size_t section = help.find("\noptions");
    ASSERT_NE(section, std::string::npos);
    // The pattern is five characters long, a newline, two spaces and two dashes, so the name
    // starts at at + 5 and runs to the next space or newline. Starting the next search at at + 1
    // steps past the current match.
    for (size_t at = help.find("\n  --", section); at != std::string::npos; at = help.find("\n  --", at + 1)) {
        const size_t end = help.find_first_of(" \n", at + 5);
        const std::string name = help.substr(at + 5, end - at - 5);
        // --help, --content and --version mean the same to every command (the last two are taken
        // out before the command line is read; the install test runs them).
        if (name != "help" && name != "content" && name != "version") listed.insert(name);
    }
    std::set<std::string> known;
    for (const auto& [name, v] : values) known.insert(name);
    // Fails in both directions: for an option in the help without a value above, and for a value
    // above whose option has left the help.
    EXPECT_EQ(listed, known) << "a new option needs a good value in this test";

    // Each command's "options:" line.
    std::istringstream lines(help.substr(0, section));
    std::string line, command;
    int commands = 0;
    while (std::getline(lines, line)) {
        // A line indented by exactly two spaces starts a new command, and its first word is the
        // name. Deeper lines leave the name alone, so an "options:" line further down still
        // belongs to the command above it. If no space follows the name, substr simply stops at
        // the end of the line.
        if (line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ') command = line.substr(2, line.find(' ', 2) - 2);
        const size_t takes = line.find("options:");
        if (takes == std::string::npos || command.empty()) continue;
        ++commands;
        std::set<std::string> allowed;
        // Skips the eight characters of "options:". Only words starting with two dashes are kept,
        // so value names between them are ignored.
        std::istringstream words(line.substr(takes + 8));
        for (std::string w; words >> w;)
            if (w.rfind("--", 0) == 0) allowed.insert(w.substr(2));
        // Tries every known option on each command, not just the listed ones, so an option that is
        // accepted but missing from the help is found too.
        for (const auto& [name, value] : values) {
            std::vector<std::string> args = {command};
            // This and the next lines add what a command cannot do without, so that a refusal can
            // only come from the option under test. The name checks keep that option from being
            // given twice.
            if (command == "battle" || command == "balance" || command == "play") args.push_back("f.json");
            if (command == "profile" && name != "count") args.insert(args.end(), {"--count", "2"});
            if (command == "progress" && name != "data-dir") args.insert(args.end(), {"--data-dir", "d"});
            if (command == "screenshots" && name != "out") args.insert(args.end(), {"--out", "o"});
            if (command == "screenshots" && name == "orientation") args.insert(args.end(), {"--target", "iPad"});
            args.push_back("--" + name);
            // Flags have an empty value list, so nothing is added after their name.
            args.insert(args.end(), value.begin(), value.end());
            const ParseResult r = ParseCommandLine(args);
            SCOPED_TRACE(command + " --" + name);
            EXPECT_EQ(r.options.has_value(), allowed.count(name) == 1) << r.error;
            if (!allowed.count(name)) {
                // The refusal must be of this kind; a complaint about a bad value or a missing
                // argument would not show that the option is barred from the command.
                EXPECT_NE(r.error.find("--" + name + " does not apply to " + command), std::string::npos) << r.error;
            }
        }
    }
    // Guards the loop itself: if the help layout changed and no "options:" line were recognised,
    // everything above would pass without checking anything. A new command with such a line must
    // raise this number.
    EXPECT_EQ(commands, 10);
}

// The store picture command's own refusals, each one line.
TEST(SimCommandLine, ScreenshotsRefusals) {
    // These messages are compared whole, so any change in wording, including the lists of names,
    // has to be made here too. Target names are case-sensitive: "icon" is refused although "Icon"
    // exists.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"screenshots"}, "screenshots needs --out DIR (it never writes to the desktop unasked)"},
        {{"screenshots", "--out", "o", "--target", "icon"},
         "--target: unknown target \"icon\" (Icon, Icon512, Icon312x390, Feature, Android, iPhone, iPad)"},
        {{"screenshots", "--out", "o", "--target", "iPad", "--orientation", "Upright"},
         "--orientation: unknown orientation \"Upright\" (Portrait, Landscape)"},
        {{"screenshots", "--out", "o", "--orientation", "Landscape"}, "--orientation needs --target"},
        {{"screenshots", "a.json", "b.json", "--out", "o"}, "unexpected argument \"b.json\""},
    };
    for (const auto& [args, error] : cases) EXPECT_EQ(ParseCommandLine(args).error, error);
    const ParseResult ok = ParseCommandLine({"screenshots", "--out", "o", "--transparent", "--at", "3"});
    ASSERT_TRUE(ok.options);
    // The file is optional for this command, and leaving it out gives an empty name, not an error.
    EXPECT_TRUE(ok.options->file.empty());
    EXPECT_TRUE(ok.options->transparent);
    EXPECT_EQ(ok.options->pictureAt, 3.0);
}

// The menu fight runs 10 s unless told otherwise, and takes no file.
TEST(SimCommandLine, TheMenuFightRunsTenSecondsByDefault) {
    EXPECT_EQ(ParseCommandLine({"menu"}).options->maxSeconds, 10.0);
    EXPECT_EQ(ParseCommandLine({"menu", "--max-seconds", "3"}).options->maxSeconds, 3.0);
    EXPECT_EQ(ParseCommandLine({"menu", "f.json"}).error, "unexpected argument \"f.json\"");
}

TEST(ResultLine, KeysInOrderAndTimesRoundedToThreeDecimals) {
    // Trailing zeros and a bare decimal point are dropped, so 2.0 prints as 2. Rounding comes
    // first: 0.0004 becomes 0.000 and then 0.
    EXPECT_EQ(FormatSeconds(2.0), "2");
    EXPECT_EQ(FormatSeconds(12.5166666), "12.517");
    EXPECT_EQ(FormatSeconds(0.0004), "0");
    EXPECT_EQ(FormatSeconds(0.1), "0.1");
    BattleOutcome o;
    o.result = "Win";
    o.seconds = 3.25;
    o.frames = 195;
    o.blueUnits = 2;
    o.blueAlive = 1;
    o.redUnits = 1;
    // The flag picks the side, true for blue and false for red. redAlive is not set above, so the
    // 0 in the expected line is its default, and the first time, 1.0166666, comes out as 1.017.
    o.deaths = {{"Man 0", true, 1.0166666}, {"AxeMan 0", false, 1.25}};
    // Compares the whole line, so key order and spacing are fixed as well as the values.
    EXPECT_EQ(ToJsonLine(o),
              "{\"result\": \"Win\", \"seconds\": 3.25, \"frames\": 195, \"blue\": {\"units\": 2, \"alive\": 1}, "
              "\"red\": {\"units\": 1, \"alive\": 0}, \"deaths\": [{\"name\": \"Man 0\", \"side\": \"blue\", \"time\": 1.017}, "
              "{\"name\": \"AxeMan 0\", \"side\": \"red\", \"time\": 1.25}]}");
}
