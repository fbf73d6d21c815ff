// The interface's pictures, all drawn in code: every icon paints a shape of its own, every sprite
// name the layouts may use has a picture in the drawer, and each troop's portrait shows the troop
// in blue. Writes build/pictures/icon-sheet.png and build/pictures/portraits.png to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "army/GameContent.h"
#include "desktop/DesktopScene.h"
#include "platform/World.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/render/RenderTarget.h"
#include "platform/desktop/render/Renderer.h"
#include "platform/desktop/render/TroopPortraits.h"
#include "platform/desktop/ui/IconPainter.h"
#include "platform/desktop/ui/UiDrawer.h"
#include "platform/desktop/ui/VectorCanvas.h"
#include "platform/raster/PngWriter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteNames.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/RealContent.h"

namespace rf {
namespace {

// The pixel checks in both tests below spell out these three bytes again, so a change of this
// colour has to be made there as well.
constexpr Color kPanelRaised = Color::FromBytes(0x2A, 0x34, 0x44);
constexpr Color kPanel = Color::FromBytes(0x1F, 0x27, 0x33);

// Makes the folder on first use; an existing one is left as it is, and a failure to create it
// throws.
std::filesystem::path PictureDir() {
    std::filesystem::path dir = std::filesystem::path(RAGFIELD_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(IconPainter, EveryIconPaintsAShapeOfItsOwn) {
    std::set<uint64_t> seen;  // FNV-1a of each icon's pixels
    for (std::string_view name : SpriteNames::Icons()) {
        SCOPED_TRACE(std::string(name));
        // A fresh canvas for each icon, so no paint from the one before counts towards its share
        // or its hash.
        VectorCanvas canvas(UiDrawer::kIconSide);
        ASSERT_TRUE(IconPainter::Paint(name, canvas));
        const std::vector<uint8_t> px = canvas.Pixels();
        int opaque = 0;
        // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 reads alpha
        // alone. Soft edges at half opacity or less are not counted.
        for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 128 ? 1 : 0;
        const double share = static_cast<double>(opaque) / (UiDrawer::kIconSide * UiDrawer::kIconSide);
        EXPECT_GT(share, 0.04);  // something is there
        EXPECT_LT(share, 0.85);  // and it is a shape, not a filled square
        uint64_t hash = 1469598103934665603ull;
        for (uint8_t b : px) hash = (hash ^ b) * 1099511628211ull;
        // The set lives across the whole loop, so each icon is compared with all those before it;
        // insert reports false when the hash is already there.
        EXPECT_TRUE(seen.insert(hash).second) << "looks exactly like another icon";
    }
    // A name the painter doesn't know has to be reported as a failure, which is what gives the
    // ASSERT in the loop its meaning.
    VectorCanvas canvas(8);
    EXPECT_FALSE(IconPainter::Paint("nothing", canvas));
}

// One cell per picture name: the picture on a raised panel with its name below.
void FillSheet(World& world, const std::vector<std::string>& names, int columns, Vector2 cell, Vector2 screen) {
    world.system<UiSystem>().SetScreenSize(screen);
    Canvas& canvas = world.CreateObject("Sheet").AddComponent<Canvas>();
    for (size_t i = 0; i < names.size(); ++i) {
        // Positions are measured from the middle of the screen with y upwards, while cells are
        // counted from the top left. With 9 columns of 140 on a 1260 wide screen, picture 10 is in
        // column 1: 1.5 * 140 - 630 = -420.
        const float x = (static_cast<float>(i % columns) + 0.5f) * cell.x - screen.x * 0.5f;
        const float y = screen.y * 0.5f - (static_cast<float>(i / columns) + 0.5f) * cell.y;
        GameObject& go = world.CreateObject(names[i], &canvas.transform());
        Image& back = go.AddComponent<Image>();
        back.color = kPanelRaised;
        back.cornerRadius = 10.0f;
        back.SetSize(cell - Vector2{10, 10});
        back.SetLocalPosition({x, y});
        GameObject& pic = world.CreateObject("Picture", &go.transform());
        Image& image = pic.AddComponent<Image>();
        image.sprite = names[i];
        image.SetSize({cell.x - 40, cell.y - 44});
        // Raised by 10 to leave room for the label. In a 130 high cell the picture spans -33 to 53
        // around the middle and the label -58 to -38, so they don't overlap. The pixel check of
        // the icon sheet relies on this 10.
        image.SetLocalPosition({0, 10});
        GameObject& label = world.CreateObject("Label", &go.transform());
        Text& text = label.AddComponent<Text>();
        // Drops the part up to the first slash. Without a slash, find gives npos, which wraps to 0
        // when 1 is added, so the whole name is shown.
        text.text = names[i].substr(names[i].find('/') + 1);
        text.fontSize = 14;
        text.alignment = TextAlignment::MiddleCenter;
        text.SetSize({cell.x - 10, 20});
        text.SetLocalPosition({0, -cell.y * 0.5f + 17});
    }
}

TEST(IconSheet, EveryIconAndSwatchIsDrawnOnTheSheet) {
    std::string why;
    PictureRenderer* pictures = test::Pictures(&why);
    ASSERT_NE(pictures, nullptr) << why;
    // The renderer is shared by all tests in the program, so settings left by an earlier one are
    // cleared first.
    pictures->renderer().settings = RenderSettings{};
    pictures->renderer().settings.skyColor = kPanel;
    UiDrawer& drawer = pictures->ui();

    std::vector<std::string> names;
    // Troop portraits are left out because they need the troop models; the next test registers and
    // checks them.
    for (const std::string& n : SpriteNames::All())
        if (!n.starts_with("troop/")) names.push_back(n);
    for (const std::string& n : names) EXPECT_TRUE(drawer.HasSprite(n)) << n;

    constexpr int kColumns = 9, kW = 1260;
    const Vector2 cell{140, 130};
    // Rounds up so that a partly filled last row gets its full height: 10 names in 9 columns make
    // 2 rows.
    const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
    const int h = static_cast<int>(cell.y) * rows;
    World world;
    FillSheet(world, names, kColumns, cell, {float(kW), float(h)});
    // Looks 45 degrees upwards from high above the ground, in a world with no shapes, so the sky
    // colour is the backdrop between the panels.
    Camera& cam = test::AddCamera(world, {0, 50, -10}, {0, 60, 0}, kW, h);
    std::vector<uint8_t> px;
    ASSERT_TRUE(pictures->Render(world, cam, kW, h, px, true));
    std::string error;
    // Written before the cells are checked, so the sheet can be looked at even when one of them
    // fails.
    ASSERT_TRUE(WritePng((PictureDir() / "icon-sheet.png").string(), px.data(), kW, h, &error)) << error;

    // Each picture's area holds more than the panel behind it.
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // The picture's middle in pixels, rows from the top; the 10 is the upward shift from
        // FillSheet. Picture 10 gives cx = 1.5 * 140 = 210 and cy = 1.5 * 130 - 10 = 185.
        const int cx = static_cast<int>((i % kColumns + 0.5f) * cell.x), cy = static_cast<int>((i / kColumns + 0.5f) * cell.y) - 10;
        int differing = 0;
        for (int y = cy - 30; y < cy + 30; ++y)
            for (int x = cx - 30; x < cx + 30; ++x) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
                // A pixel counts when its three channel differences add up to more than 60: 20 off
                // in each channel is still taken for the panel.
                differing += std::abs(p[0] - 0x2A) + std::abs(p[1] - 0x34) + std::abs(p[2] - 0x44) > 60 ? 1 : 0;
            }
        EXPECT_GT(differing, 60);
    }
}

TEST(TroopPortraits, EveryTroopIsShownInBlueOnTheRaisedPanel) {
    std::string why;
    PictureRenderer* pictures = test::Pictures(&why);
    ASSERT_NE(pictures, nullptr) << why;
    pictures->renderer().settings = RenderSettings{};
    GameContent& content = test::RealContent();
    // The models below are raw pointers to the troop templates, so this world is declared before
    // them and outlives them.
    World templates;
    DataErrors errors;
    ASSERT_TRUE(content.BuildTroopTemplates(templates, errors)) << errors.Text();
    std::vector<std::pair<std::string, const GameObject*>> models;
    for (const ArmyInspector& entry : content.roster.Entries())
        if (entry.GO) models.emplace_back(std::string(ArmyName(entry.army)), entry.GO.Get());
    ASSERT_EQ(models.size(), kTroopCount);

    UiDrawer& drawer = pictures->ui();
    // Besides being checked here, this registration is what lets the sheet at the end find its
    // "troop/" pictures.
    EXPECT_EQ(TroopPortraits::RegisterAll(pictures->renderer(), drawer, models, kPanelRaised), static_cast<int>(kTroopCount));
    for (const auto& [name, model] : models) EXPECT_TRUE(drawer.HasSprite("troop/" + name)) << name;

    RenderTarget target;
    std::vector<uint8_t> rgba;
    const int side = TroopPortraits::kSide;
    for (const auto& [name, model] : models) {
        SCOPED_TRACE(name);
        // Each portrait is rendered again into memory, because its pixels are needed for the
        // counts below.
        ASSERT_TRUE(TroopPortraits::Render(pictures->renderer(), target, *model, kPanelRaised, side, rgba));
        int body = 0, blue = 0, edge = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * side + x) * 4];
                const bool background = std::abs(p[0] - 0x2A) + std::abs(p[1] - 0x34) + std::abs(p[2] - 0x44) < 12;
                if (background) continue;
                ++body;
                // Blue has to lead red by more than 40, so greys and the panel colour itself (26
                // apart) don't count.
                blue += p[2] > p[0] + 40 ? 1 : 0;
                // The border has 4 * side - 4 pixels, so the limit below lets a troop touch a
                // little under or about a quarter of it.
                edge += x == 0 || y == 0 || x == side - 1 || y == side - 1 ? 1 : 0;
            }
        EXPECT_GT(body, side * side / 20);  // the troop fills a good part of the picture
        EXPECT_GT(blue, 10);                // in the blue team's colour
        EXPECT_LT(edge, side);              // and is framed whole, not cut at the sides
    }

    // A sheet of all portraits to look at.
    std::vector<std::string> names;
    for (const auto& [name, model] : models) names.push_back("troop/" + name);
    constexpr int kColumns = 8, kW = 1120;
    const Vector2 cell{140, 170};
    const int h = static_cast<int>(cell.y) * static_cast<int>((names.size() + kColumns - 1) / kColumns);
    World world;
    FillSheet(world, names, kColumns, cell, {float(kW), float(h)});
    Camera& cam = test::AddCamera(world, {0, 50, -10}, {0, 60, 0}, kW, h);
    // Set only now: the portraits were taken with the default settings, and just this sheet wants
    // the darker backdrop.
    pictures->renderer().settings.skyColor = kPanel;
    std::vector<uint8_t> px;
    ASSERT_TRUE(pictures->Render(world, cam, kW, h, px, true));
    std::string error;
    EXPECT_TRUE(WritePng((PictureDir() / "portraits.png").string(), px.data(), kW, h, &error)) << error;
}

}  // namespace
}  // namespace rf
