/*
 * Turns the tutorial's JSON text into a TutorialContent or into one error line. LoadTutorial reads
 * the file and passes its text to ParseTutorial, which checks the top-level keys, the two numbers,
 * the level and then the texts. One JsonFields object carries the error through these steps, and
 * the level and the texts are read only while it still reports ok.
 */
#include "tutorial/TutorialFile.h"

#include "army/JsonFields.h"
#include "platform/WholeFile.h"

namespace rf {

namespace {

using nlohmann::json;

// A new text must be added to the table and to both key lists below, since every key is required
// and no other is accepted.
void ReadTexts(JsonFields& f, const json& t, TutorialTexts& out) {
    const struct {
        const char* key;
        std::string* field;
    } kTexts[] = {{"joystick", &out.joystick},   {"zoom", &out.zoom},         {"zoomDesktop", &out.zoomDesktop},
                  {"putArmy", &out.putArmy},     {"startBattle", &out.startBattle}, {"freeLook", &out.freeLook},
                  {"completed", &out.completed}};
    if (!f.Only(t, "texts", {"joystick", "zoom", "zoomDesktop", "putArmy", "startBattle", "freeLook", "completed"}) ||
        !f.Require(t, "texts", {"joystick", "zoom", "zoomDesktop", "putArmy", "startBattle", "freeLook", "completed"}))
        return;
    for (const auto& entry : kTexts) {
        if (!f.Text(t, "texts", entry.key, *entry.field)) return;
        if (entry.field->empty()) {
            f.Fail(JsonFields::Join("texts", entry.key), "the text is empty");
            return;
        }
    }
}

}  // namespace

TutorialLoadResult ParseTutorial(std::string_view text, const std::string& source, const RedBoxFn& box) {
    JsonFields f(source);
    json doc;
    TutorialLoadResult out;
    TutorialContent& c = out.content;
    int32_t seed = 0;
    if (f.Parse(text, doc) && f.Only(doc, "", {"seed", "tutorialArmyNumber", "level", "texts"}) &&
        f.Require(doc, "", {"seed", "tutorialArmyNumber", "level", "texts"}) && f.Int(doc, "", "seed", seed) &&
        f.Int(doc, "", "tutorialArmyNumber", c.tutorialArmyNumber)) {
        // Both limits are inclusive: 1 and 100 pass, 0 and 101 fail.
        if (seed < 0) f.Fail("seed", "the seed must be 0 or above");
        else if (c.tutorialArmyNumber < 1 || c.tutorialArmyNumber > 100) f.Fail("tutorialArmyNumber", "must be 1-100");
        // A negative seed reaches this cast too, but the parse has failed by then and the content
        // is dropped.
        c.seed = static_cast<uint32_t>(seed);
        if (f.ok()) ReadCampaignLevel(f, doc["level"], "level", c.level, box);
        if (f.ok()) ReadTexts(f, doc["texts"], c.texts);
    }
    if (!f.ok()) return {{}, f.error()};
    return out;
}

TutorialLoadResult LoadTutorial(const std::filesystem::path& file, const RedBoxFn& box) {
    std::string text;
    if (!ReadWholeFile(file.string(), text)) return {{}, file.string() + ": cannot read the file"};
    return ParseTutorial(text, file.string(), box);
}

}  // namespace rf
