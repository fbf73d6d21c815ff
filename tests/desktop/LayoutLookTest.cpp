// The theme's look as the drawer draws a built layout: panels rounded with a border ring, a
// toggle that is on ringed in gold, a control that cannot be used at half opacity. Writes
// build/pictures/layout-look.png to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "army/GameContent.h"
#include "desktop/DesktopScene.h"
#include "platform/World.h"
#include "platform/desktop/render/Renderer.h"
#include "platform/desktop/ui/UiDrawer.h"
#include "support/RealContent.h"
#include "platform/raster/PngWriter.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "screens/layout/HolderLayouts.h"
#include "screens/layout/InterfaceGlyphs.h"
#include "screens/layout/LayoutBuilder.h"
#include "screens/layout/LayoutFile.h"
#include "screens/layout/Theme.h"

namespace rf {
namespace {

constexpr int kW = 1280, kH = 720;

struct Px {
    int r, g, b;
};
Px At(const std::vector<uint8_t>& px, int x, int y) {  // y from the top
    const uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
    return {p[0], p[1], p[2]};
}
bool Near(Px p, Color c, int tolerance = 10) {
    return std::abs(p.r - int(c.r * 255 + 0.5f)) <= tolerance && std::abs(p.g - int(c.g * 255 + 0.5f)) <= tolerance &&
           std::abs(p.b - int(c.b * 255 + 0.5f)) <= tolerance;
}

TEST(LayoutLook, RoundedPanelsBorderRingsGoldTogglesAndFadedControls) {
    std::string why;
    PictureRenderer* pictures = test::Pictures(&why);
    ASSERT_NE(pictures, nullptr) << why;
    std::string error;
    std::optional<Theme> theme = Theme::Load(GameContent::DefaultDataDir() / "ui" / "theme.json", error);
    ASSERT_TRUE(theme) << error;
    const Color sky = Color::FromBytes(200, 210, 220);
    pictures->renderer().settings = RenderSettings{};
    pictures->renderer().settings.skyColor = sky;

    // Canvas units are pixels at 1280 x 720; y below is from the top of the picture.
    std::optional<LayoutFile> file = LayoutFile::Parse(R"({"name": "Look_Gui", "kind": "panel", "children": [
        {"name": "Panel", "kind": "panel", "color": "panelRaised", "anchor": "topLeft", "pivot": [0, 1], "pos": [100, -100], "size": [400, 300],
         "children": [
           {"name": "on_Toggle", "kind": "toggle", "anchor": "topLeft", "pivot": [0, 1], "pos": [40, -40], "size": [140, 60], "text": "步兵"},
           {"name": "off_Toggle", "kind": "toggle", "anchor": "topLeft", "pivot": [0, 1], "pos": [220, -40], "size": [140, 60], "text": "骑士"},
           {"name": "title_Txt", "kind": "text", "text": "战争 1", "font": "title", "anchor": "bottom", "pivot": [0.5, 0], "pos": [0, 30], "size": [300, 50]}
         ]},
        {"name": "off_Btn", "kind": "button", "anchor": "topLeft", "pivot": [0, 1], "pos": [700, -100], "size": [200, 80], "text": "开始战斗",
         "interactable": false},
        {"name": "sky_Txt", "kind": "text", "text": "白色文字", "font": "title", "outline": true, "anchor": "topLeft", "pivot": [0, 1],
         "pos": [700, -300], "size": [300, 60]}
    ]})",
                                                       "Look_Gui.json", *theme, error);
    ASSERT_TRUE(file) << error;
    World world;
    world.system<UiSystem>().SetScreenSize({kW, kH});
    auto layout = LayoutBuilder::Build(world, std::move(*file), *theme, 0);
    layout->elements.at("on_Toggle").object->GetComponent<Toggle>()->SetIsOn(true);

    Camera& cam = test::AddCamera(world, {0, 50, -10}, {0, 60, 0}, kW, kH);
    std::vector<uint8_t> px;
    ASSERT_TRUE(pictures->Render(world, cam, kW, kH, px, true));
    std::filesystem::create_directories(std::filesystem::path(RAGFIELD_BUILD_DIR) / "pictures");
    EXPECT_TRUE(WritePng((std::filesystem::path(RAGFIELD_BUILD_DIR) / "pictures" / "layout-look.png").string(), px.data(), kW, kH, &error));

    const Color raised = theme->ColorOf("panelRaised"), border = theme->ColorOf("border"), gold = theme->ColorOf("gold");
    // The panel spans x 100-500, y 100-400: its corner is cut round, its edge is the border ring.
    EXPECT_TRUE(Near(At(px, 101, 101), sky));
    EXPECT_TRUE(Near(At(px, 300, 101), border));
    EXPECT_TRUE(Near(At(px, 101, 250), border));
    EXPECT_TRUE(Near(At(px, 300, 300), raised));
    // The toggle that is on (x 140-280, y 140-200) wears a gold ring; the other does not.
    EXPECT_TRUE(Near(At(px, 210, 141), gold, 20));
    EXPECT_TRUE(Near(At(px, 390, 141), border, 20));
    // The button that cannot be used is half its colour over the sky.
    const Color primary = theme->ColorOf("primary");
    EXPECT_TRUE(Near(At(px, 710, 170), Color::Lerp(sky, primary, 0.5f), 12));
}

// Every troop name and every literal of the holder files is in the atlas before the first frame.
TEST(LayoutLook, TheAtlasHoldsEveryKnownTextFromTheStart) {
    std::string why;
    PictureRenderer* pictures = test::Pictures(&why);
    ASSERT_NE(pictures, nullptr) << why;
    World world;
    HolderLayouts layouts;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GameContent::DefaultDataDir() / "ui"))
        if (entry.path().extension() == ".json" && entry.path().filename() != "theme.json") names.push_back(entry.path().stem().string());
    std::vector<std::string_view> views(names.begin(), names.end());
    ASSERT_TRUE(layouts.Load(world, GameContent::DefaultDataDir(), views)) << layouts.error();
    const std::string glyphs = InterfaceGlyphs(layouts, test::RealContent().roster);
    ASSERT_NE(glyphs.find(test::RealContent().roster.Get(Army::Knight).name), std::string::npos);

    UiDrawer& drawer = pictures->ui();
    drawer.AddGlyphs(glyphs);
    drawer.BeginFrame(64, 64, 1.0f / 60.0f);  // builds the atlas
    drawer.EndFrame();
    for (size_t i = 0; i < glyphs.size();) {
        unsigned char b = static_cast<unsigned char>(glyphs[i]);
        const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(glyphs[i + k]) & 0x3F);
        i += n;
        if (c == '\n') continue;
        EXPECT_TRUE(drawer.HasGlyph(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
}

}  // namespace
}  // namespace rf
