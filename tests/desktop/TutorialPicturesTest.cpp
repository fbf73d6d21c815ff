// Every instruction panel of the tutorial as the player sees it, over the set-up screen at
// 1280 x 720 and 800 x 1280: build/pictures/tutorial-<panel>-<W>x<H>.png to look at. Each panel
// changes what is drawn where it stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/DesktopScene.h"
#include "platform/desktop/ui/UiDrawer.h"
#include "platform/raster/PngWriter.h"
#include "platform/ui/UiElement.h"
#include "tutorial/TutorialFixture.h"

namespace rf::test {
namespace {

// The test parameter is the window size in pixels. GoogleTest constructs the fixture before it
// calls SetUp, so a size set in the constructor is in place before any setup step or test body
// runs.
class TutorialPictures : public TutorialFixture, public ::testing::WithParamInterface<Vector2> {
public:
    TutorialPictures() { screen = GetParam(); }
};

TEST_P(TutorialPictures, EveryPanelIsDrawnOverTheScreen) {
    std::string why;
    PictureRenderer* pictures = Pictures(&why);
    ASSERT_NE(pictures, nullptr) << why;
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    std::string glyphs;
    // Gathers the characters the panels and troop names need, so the drawer can be given them in
    // one AddGlyphs call before the first picture. Repeated characters are left in the string.
    for (const std::string* t : {&tutorial.texts.joystick, &tutorial.texts.zoomDesktop, &tutorial.texts.putArmy,
                                 &tutorial.texts.startBattle, &tutorial.texts.freeLook, &tutorial.texts.completed})
        glyphs += *t;
    for (const ArmyInspector& e : content_->roster.Entries()) glyphs += e.name;
    pictures->ui().AddGlyphs(glyphs + "跳过开始战斗自动近战远程骑兵重型特殊史诗生命伤害攻速移速射程穿透加载中");
    const std::filesystem::path dir = std::filesystem::path(RAGFIELD_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(dir);

    const struct {
        int step;
        const char* name;
        // A pointer to member lets one loop body reach a different panel field on each pass; it is
        // resolved against the live script only after StepTo. The steps run upwards and leave out
        // 6, which has no entry in this table.
        Ref<GameObject> TutorialManager::*panel;
    } kPanels[] = {{1, "joystick", &TutorialManager::joystickSteamPanel}, {2, "zoom", &TutorialManager::zoomSteamPanel},
                   {3, "putArmy", &TutorialManager::putArmyPanel},        {4, "startBattle", &TutorialManager::startBattlePanel},
                   {5, "freeLook", &TutorialManager::freeLookSteamPanel}, {7, "completed", &TutorialManager::completedPanel}};
    std::vector<uint8_t> before, px;
    for (const auto& p : kPanels) {
        SCOPED_TRACE(p.name);
        StepTo(p.step);
        GameObject* panel = (script->*p.panel).Get();
        // A failed ASSERT leaves the whole test, so the later panels get no picture for this size;
        // the SCOPED_TRACE above names the panel that stopped it.
        ASSERT_TRUE(panel && panel->activeInHierarchy());
        Camera* cam = Camera::main(world);
        ASSERT_NE(cam, nullptr);
        // The camera's pixel size has to match the w by h picture, because the sampling below uses
        // the panel's screen rectangle as pixel positions in that picture.
        cam->pixelWidth = w;
        cam->pixelHeight = h;
        // The panel's place, drawn without it and with it.
        panel->SetActive(false);
        // Only the panel's active flag differs between the two pictures, and no frame is stepped
        // in between, so a changed pixel can be put down to the panel.
        ASSERT_TRUE(pictures->Render(world, *cam, w, h, before, true));
        panel->SetActive(true);
        ASSERT_TRUE(pictures->Render(world, *cam, w, h, px, true));  // missing glyphs come in here
        // The second render overwrites px, so the comparison uses a picture made after the late
        // glyphs were added.
        ASSERT_TRUE(pictures->Render(world, *cam, w, h, px, true));
        const Rect r = panel->GetComponent<UiElement>()->ScreenRect();
        // Screen y grows upwards while picture rows count from the top, hence the flip: with h =
        // 720, a centre at y = 360 lands in row 359.
        const int x = static_cast<int>((r.xMin + r.xMax) * 0.5f), y = h - 1 - static_cast<int>((r.yMin + r.yMax) * 0.5f);
        int changed = 0;
        // Samples 201 pixels in a single row through the panel's centre. The centre must be at
        // least 100 pixels from the left edge and 101 from the right, or the index leaves the row.
        for (int dx = -100; dx <= 100; ++dx) {
            const size_t i = (static_cast<size_t>(y) * w + static_cast<size_t>(x + dx)) * 4;
            // Each comparison adds 0 or 1, so a pixel counts once however many of its colours
            // differ. The fourth byte is not compared.
            changed += before[i] != px[i] || before[i + 1] != px[i + 1] || before[i + 2] != px[i + 2];
        }
        // EXPECT rather than ASSERT, so the picture is still written for a look when too little
        // has changed.
        EXPECT_GT(changed, 50);
        std::string error;
        const std::string file = "tutorial-" + std::string(p.name) + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        EXPECT_TRUE(WritePng((dir / file).string(), px.data(), w, h, &error)) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialPictures, ::testing::Values(Vector2{1280.0f, 720.0f}, Vector2{800.0f, 1280.0f}));

}  // namespace
}  // namespace rf::test
