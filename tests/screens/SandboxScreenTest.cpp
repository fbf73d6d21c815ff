// The sandbox's set-up screen: every troop once, under its category, with its name and price;
// text paths that tell every text apart; and panels that keep to the outer fifth of the width on
// each side, whatever the screen's shape.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "army/ArmyInspector.h"
#include "army/GameContent.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInput.h"
#include "screens/PlacementSandbox.h"
#include "screens/SandboxSetUp_Gui.h"
#include "support/RealContent.h"
#include "tools/sim/PlayDump.h"

using namespace rf;

namespace {

// Builds a fresh sandbox for a 16:9 and then a 4:3 screen, steps it one frame, and checks what the
// placement world then draws. The roster supplies the wanted names and prices, so a change in the
// content needs no change here.
TEST(SandboxScreen, EveryTroopOnceWithNameAndPriceInPanelsAtTheSides) {
    for (Vector2 screen : {Vector2{1280, 720}, Vector2{1024, 768}}) {
        SandboxSettings settings;
        settings.screen = screen;
        PlacementSandbox sandbox(test::RealContent(), settings);
        ASSERT_TRUE(sandbox.ok()) << sandbox.error();
        sandbox.StepFrame();
        World& w = sandbox.placementWorld();

        const auto texts = sim::DrawnTexts(w);
        std::set<std::string> paths;
        // insert reports false when the path is already in the set, so two texts that share a path
        // fail here with that path named.
        for (const auto& [path, text] : texts) EXPECT_TRUE(paths.insert(path).second) << path;
        for (Army a : kAllArmies) {
            const ArmyInspector& entry = test::RealContent().roster.Get(a);
            // The path is built from ArmyName, so a toggle object must carry that name for its
            // label to be found.
            std::string label = std::string("SetUpArmy Canvas/SetUpArmy_Gui/Troops_Panel/").append(ArmyName(a)).append("_Toggle/Label");
            ASSERT_TRUE(paths.count(label)) << label;
            const std::string want = entry.name + " " + std::to_string(entry.price);
            // The assertion above proved that the label exists, so this scan compares at least one
            // text.
            for (const auto& [path, text] : texts) {
                if (path == label) {
                    EXPECT_EQ(text, want);
                }
            }
        }
        // The loop above finds missing troops; the equal count also rules out extra toggles.
        EXPECT_EQ(sandbox.setUpGui().army_Toggles.size(), kAllArmies.size());

        for (const char* panel : {"Troops_Panel", "Side_Panel", "Sandbox_Panel"}) {
            Rect r = UiInput::Find(w, panel)->GetComponent<Image>()->ScreenRect();
            // At 1280 wide the left fifth ends at 256 and the right one starts at 1024; at 1024
            // wide these are 204.8 and 819.2. The 0.01 absorbs float rounding.
            const bool left = r.xMin >= -0.01f && r.xMax <= screen.x / 5.0f + 0.01f;
            const bool right = r.xMin >= screen.x * 0.8f - 0.01f && r.xMax <= screen.x + 0.01f;
            EXPECT_TRUE(left || right) << panel << " spans x " << r.xMin << " ... " << r.xMax << " at " << screen.x;
            EXPECT_GE(r.yMin, 0.0f) << panel;
            EXPECT_LE(r.yMax, screen.y + 0.01f) << panel;
        }
    }
}

}  // namespace
