/*
 * Gathers the visible state of a running game into one line of JSON, built by appending strings so
 * that the keys keep their written order. DumpLine reads the shown world and the PlayGame, and
 * hands the nested values to small helpers that each return a finished JSON fragment. DrawnTexts
 * and ShownScreens both start from the root canvases of the interface system and can be used
 * without a dump.
 */
#include "tools/sim/PlayDump.h"

#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "army/Level_Manager.h"
#include "core/GameMode.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/render/WorldLook.h"
#include "tools/sim/FloatText.h"
#include "tools/sim/MusicDump.h"
#include "tools/sim/PlayGame.h"
#include "tools/sim/ResultJson.h"

namespace rf::sim {

namespace {

// The JSON library adds the surrounding quotes and escapes quotes, backslashes and control
// characters, but leaves other UTF-8 as it is. It throws on text that is not valid UTF-8.
std::string Quote(const std::string& s) { return nlohmann::json(s).dump(); }

// Walks the tree with each parent before its children. The path is passed by value, so every
// branch extends its own copy: a root "A" with a child "B" gives "A" and then "A/B". An inactive
// object ends the walk for its whole subtree.
void VisitTexts(const Transform& t, std::string path, std::vector<std::pair<std::string, std::string>>& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    if (!path.empty()) path += "/";
    path += go.name();
    // The opacity is the product of the group's alpha and the text's own, so either being 0 hides
    // the text, while a faint 0.01 is still listed.
    for (const auto& c : go.components())
        if (const auto* text = dynamic_cast<const Text*>(c.get()))
            if (text->IsDrawn() && text->GroupAlpha() * text->color.a > 0.0f) out.emplace_back(path, text->text);
    for (const Transform* child : t.children()) VisitTexts(*child, path, out);
}

std::string Units(const std::vector<PlacedUnit>& list) {
    std::string s = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        const PlacedUnit& u = list[i];
        if (i) s += ", ";
        s += "{\"troop\": " + Quote(std::string(ArmyName(u.troop))) + ", \"x\": " + ShortestFloat(u.x) + ", \"z\": " + ShortestFloat(u.z) +
             ", \"level\": " + std::to_string(u.level) + "}";
    }
    return s + "]";
}

std::string Pair(int32_t left, int32_t total) {
    std::string s(1, '[');
    return s.append(std::to_string(left)).append(", ").append(std::to_string(total)).append("]");
}

const char* GameModeName(GameMode m) {
    switch (m) {
        case GameMode::Levels: return "Levels";
        case GameMode::EpicLevels: return "EpicLevels";
        case GameMode::Custom: return "Custom";
        case GameMode::Tutorial: return "Tutorial";
        default: return "None";
    }
}

// Troops are counted as the budget test counts them (what one more unit on that side would
// find left); gold is the campaign's gold left and budget, and null in the other modes.
std::string Budgets(const Level_Manager& lm) {
    // Both campaign modes keep ready-made counters in the manager, so there the blue and red
    // entries come out the same.
    const bool campaign = lm.gameMode == GameMode::Levels || lm.gameMode == GameMode::EpicLevels;
    const auto side = [&](bool blue) {
        int32_t left = 0, total = 0;
        if (campaign) {
            left = lm.availableArmy;
            total = lm.maxArmy;
        } else if (lm.gameMode == GameMode::Tutorial) {
            // The tutorial branch counts the player's troops whichever side is asked for, so both
            // sides report the same pair here too.
            left = lm.tutorialArmyNumber - lm.CountActiveArmyPlayer();
            total = lm.tutorialArmyNumber;
        } else {
            // With a limit of 50, 12 active blue troops and 7 red ones, blue reads [38, 50] and
            // red [43, 50]. The difference is not clamped, so a side above its limit shows a
            // negative number. Modes without a branch of their own land here as well.
            left = lm.customArmyNumber - (blue ? lm.CountActiveArmyPlayer() : lm.CountActiveArmyEnemy());
            total = lm.customArmyNumber;
        }
        return std::string("{\"gold\": ") + (campaign ? Pair(lm.availableGold, lm.maxGold) : std::string("null")) +
               ", \"troops\": " + Pair(left, total) + "}";
    };
    return std::string("{\"mode\": \"") + GameModeName(lm.gameMode) + "\", \"blue\": " + side(true) + ", \"red\": " + side(false) + "}";
}

const char* CameraTypeName(CustomCameraType t) {
    switch (t) {
        case CustomCameraType::Best: return "Best";
        case CustomCameraType::Head: return "Head";
        case CustomCameraType::Setup: return "Setup";
        default: return "Nothing";
    }
}

// A null store gives an empty object, the same as a store without keys.
std::string Prefs(const PreferenceStore* prefs) {
    std::string s = "{";
    if (prefs) {
        bool first = true;
        for (const auto& [key, value] : prefs->Values()) {
            if (!first) s += ", ";
            first = false;
            s += Quote(key) + ": ";
            // The value is taken to be an int32_t, a float or a string. A further type in the
            // variant would reach std::get and throw, so it needs its own branch here.
            if (const auto* i = std::get_if<int32_t>(&value)) s += std::to_string(*i);
            else if (const auto* f = std::get_if<float>(&value)) s += ShortestFloatWithFraction(*f);
            else s += Quote(std::get<std::string>(value));
        }
    }
    return s + "}";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> DrawnTexts(World& world) {
    // A list of pairs, not a map, keeps the draw order and lets two texts with the same path both
    // appear.
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<Canvas*> roots;
    world.system<UiSystem>().RootCanvases(roots);
    // Only root canvases are tested here. Whether anything below them shows is decided for each
    // object in VisitTexts.
    for (Canvas* c : roots)
        if (c->enabled()) VisitTexts(c->transform(), "", out);
    return out;
}

std::vector<std::string> ShownScreens(World& world, const std::vector<std::string>* screens) {
    std::vector<std::string> out;
    std::vector<Canvas*> roots;
    world.system<UiSystem>().RootCanvases(roots);
    for (Canvas* c : roots) {
        const std::string& name = c->gameObject().name();
        // The result follows the order of the canvases, not that of the given list, and a listed
        // name that is not drawn is dropped.
        if (c->IsDrawn() && (!screens || std::find(screens->begin(), screens->end(), name) != screens->end())) out.push_back(name);
    }
    return out;
}

// Each key is written on every line, with null or an empty value where there is nothing to tell,
// except tutorialStep, which is left out when the world has no TutorialManager. Not repeatable:
// TakeSounds hands over the pending sounds, so read them once per dump.
std::string DumpLine(const std::string& label, PlayGame& game, const PreferenceStore* prefs) {
    World& world = game.shownWorld();
    std::string s = "{\"label\": " + Quote(label) + ", \"frames\": " + std::to_string(game.frames()) +
                    ", \"time\": " + FormatSeconds(world.clock().timeAsDouble()) + ", \"scene\": " + Quote(world.activeSceneName()) +
                    ", \"screen\": " + Quote(game.screenName()) + ", \"screens\": [";
    const std::vector<std::string> screens = ShownScreens(world, game.screenNames());
    for (size_t i = 0; i < screens.size(); ++i) s += (i ? ", " : "") + Quote(screens[i]);
    // The battlefield design the shown world shows (null: the plain ground).
    const WorldLook* look = world.findSystem<WorldLook>();
    // The missing value is a bare null, while a design name goes through Quote, so the two cannot
    // be confused.
    s += "], \"design\": " + (look && look->written ? Quote(look->design) : std::string("null")) + ", \"texts\": {";
    bool first = true;
    for (const auto& [path, text] : DrawnTexts(world)) {
        if (!first) s += ", ";
        first = false;
        s += Quote(path) + ": " + Quote(text);
    }
    // Fetched once, so the blue and red units below come from the same CurrentFile call.
    BattleFile file = game.CurrentFile();
    const Level_Manager* lm = game.levelManager();
    s += "}, \"budgets\": " + (lm ? Budgets(*lm) : std::string("null")) + ", \"units\": {\"blue\": " + Units(file.blue) +
         ", \"red\": " + Units(file.red) + "}, \"camera\": ";
    if (Camera* cam = Camera::main(world)) {
        Vector3 p = cam->transform().position();
        s.append("[").append(ShortestFloat(p.x)).append(", ").append(ShortestFloat(p.y)).append(", ").append(ShortestFloat(p.z)).append("]");
    } else {
        s += "null";
    }
    s += ", \"cameraType\": \"" + std::string(CameraTypeName(game.cameraType())) + "\", \"timeScale\": " +
         ShortestFloat(world.clock().timeScale()) + ", \"pace\": " + ShortestFloat(game.pace());
    // In the tutorial: the script's next step.
    if (const TutorialManager* tutorial = world.FindObjectOfType<TutorialManager>())
        s += ", \"tutorialStep\": " + std::to_string(tutorial->step);
    const std::vector<std::string> sounds = game.TakeSounds();
    s += ", \"sounds\": [";
    for (size_t i = 0; i < sounds.size(); ++i) s += (i ? ", " : "") + Quote(sounds[i]);
    s += "], \"music\": " + MusicJson(world, game.sceneWorld());
    s += ", \"battle\": " + (game.lastOutcome() ? ToJsonLine(*game.lastOutcome()) : std::string("null"));
    // An absent count is written as null, which keeps it apart from a real count of 0.
    const std::optional<int32_t> gems = game.gems();
    s += ", \"gems\": " + (gems ? std::to_string(*gems) : std::string("null")) + ", \"prefs\": " + Prefs(prefs) + "}";
    return s;
}

}  // namespace rf::sim
