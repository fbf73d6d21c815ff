// The stat upgrade screen as a player meets it: the cells in price order, the opening that keeps
// taps off until it is in, the closing one frame after the press, refused and done upgrades, and
// both colour flashes frame by frame.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "army/ArmyInspector.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "progress/UpgradePanel.h"
#include "screens/MenuGOs.h"
#include "screens/UpgradeCell.h"
#include "screens/UpgradeStatsValuesPanel.h"
#include "screens/holders/Animation_Gui.h"
#include "screens/holders/Main_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/UpgradeStatsValues_Gui.h"
#include "screens/menus/MenusFixture.h"
#include "tools/Constant.h"

namespace rf::test {
namespace {

class UpgradeScreen : public MenusFixture {
protected:
    UpgradeStatsValues_Gui& G() { return *ui->upgradeStatsValues_Gui; }
    UpgradeStatsValuesPanel& P() { return *ui->_upgradeStatsValuesPanel; }
    std::vector<UpgradeCell*> Cells() {
        std::vector<UpgradeCell*> cells;
        for (const Transform* t : G().scrollView->transform().children())
            if (auto* c = t->gameObject().GetComponent<UpgradeCell>()) cells.push_back(c);
        return cells;
    }
    UpgradeCell& Cell(Army army) {
        for (UpgradeCell* c : Cells())
            if (c->entry->entry->army == army) return *c;
        ADD_FAILURE() << "no cell";
        return *Cells().front();
    }
    // Scrolls the grid as a finger would until the cell sits in the middle of the view (1280 x 720:
    // a canvas unit is a pixel).
    UpgradeCell& Scrolled(UpgradeCell& cell) {
        ScrollView& view = *G().maskScroll;
        view.ScrollBy({0.0f, view.ScreenRect().center().y - cell.gameObject().GetComponent<RectTransform>()->ScreenRect().center().y});
        return cell;
    }
    void OpenUpgrades() {
        Tap(*ui->main_Gui->upgradeStatsValues_Btn);
        Seconds(0.35f);
        ASSERT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::UpgradeStatsValues_Gui);
    }
};

TEST_F(UpgradeScreen, OneCellPerRegularTroopInPriceOrderWithTiesInTroopOrder) {
    PastWarmUp();
    const std::vector<UpgradeCell*> cells = Cells();
    ASSERT_EQ(cells.size(), kRegularTroopCount);
    bool sawTie = false;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const ArmyInspector& e = *cells[k]->entry->entry;
        const GameObject& cell = cells[k]->gameObject();
        EXPECT_EQ(cell.name(), "Panel " + std::string(ArmyName(e.army)));
        if (k > 0) {
            const ArmyInspector& before = *cells[k - 1]->entry->entry;
            EXPECT_LE(before.price, e.price) << cell.name();
            if (before.price == e.price) {
                sawTie = true;
                EXPECT_LT(ArmyIndex(before.army), ArmyIndex(e.army)) << cell.name();
            }
        }
        const auto* rect = cell.GetComponent<RectTransform>();
        const float columns[] = {G().panel1PosX, G().panel2PosX, G().panel3PosX};
        EXPECT_FLOAT_EQ(rect->localPosition().x, columns[k % 3]) << cell.name();
        EXPECT_FLOAT_EQ(rect->localPosition().y, G().panelY - static_cast<float>(k / 3) * G().DiffY) << cell.name();
        // The fixed child order: portrait, name, level, four stats, the button with its price.
        const Transform& t = cell.transform();
        ASSERT_GE(t.childCount(), 8);
        EXPECT_EQ(t.GetChild(0)->gameObject().GetComponent<Image>()->sprite, "troop/" + std::string(ArmyName(e.army)));
        EXPECT_EQ(t.GetChild(1)->gameObject().GetComponent<Text>()->text, e.name);
        EXPECT_EQ(t.GetChild(2)->gameObject().GetComponent<Text>()->text, e.ReturnLevelInfo());
        EXPECT_EQ(t.GetChild(7)->GetChild(0)->gameObject().GetComponent<Text>()->text, cells[k]->entry->texts.priceUpgrade);
    }
    EXPECT_TRUE(sawTie);  // the roster has equal prices, so the tie rule is met
    EXPECT_FLOAT_EQ(G().scrollView->height(), 2.0f * std::abs(G().panelY) + 9.0f * G().DiffY);
    // The templates were measured once and hidden; measuring again keeps the first measures.
    for (GameObject* item : G().defaultItems) EXPECT_FALSE(item->activeSelf());
    const Vector2 size = G().Size;
    G().panel1_Row1->SetSize({1.0f, 1.0f});
    G().InitializeButtonsValues();
    EXPECT_EQ(G().Size, size);
}

TEST_F(UpgradeScreen, TheOpeningKeepsTapsOffAndTheClosingShowsTheMenuOneFrameAfterThePress) {
    PastWarmUp();
    Animation_Gui* layer = ui->animation_Gui.Get();
    Tap(*ui->main_Gui->upgradeStatsValues_Btn);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Between);
    EXPECT_TRUE(screen::IsShown(layer));
    EXPECT_EQ(screen::Alpha(layer), 0.0f);
    EXPECT_TRUE(screen::IsShown(&G()));
    EXPECT_EQ(screen::Alpha(&G()), 0.0f);
    Frames(6);
    EXPECT_GT(screen::Alpha(&G()), 0.2f);
    EXPECT_LT(screen::Alpha(&G()), 0.9f);
    // A tap on the back button halfway lands on the clear fade layer and closes nothing.
    EXPECT_TRUE(TapLandsOn(P().back_Btn->gameObject(), *layer));
    Tap(*P().back_Btn);
    Seconds(0.3f);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::UpgradeStatsValues_Gui);
    EXPECT_FLOAT_EQ(screen::Alpha(&G()), 1.0f);
    EXPECT_FALSE(screen::IsShown(layer));
    EXPECT_FALSE(screen::IsShown(ui->main_Gui.Get()));
    EXPECT_FALSE(ui->menuGOs->MenuTroops->activeSelf());
    EXPECT_EQ(Constant::In(world()).state, UpgradeStatsValuesPanel::kUpgradeState);

    // Back only sounds here; the screen's own button closes it, silently.
    PressBack();
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::UpgradeStatsValues_Gui);
    const int backs = CountSounds("MenuBack");
    Tap(*P().back_Btn);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Between);
    EXPECT_TRUE(ui->menuGOs->MenuTroops->activeSelf());
    EXPECT_FALSE(screen::IsShown(ui->main_Gui.Get()));
    Frames(1);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::CanQuit);
    EXPECT_TRUE(screen::IsShown(ui->main_Gui.Get()));
    EXPECT_EQ(screen::Alpha(ui->main_Gui.Get()), 1.0f);
    EXPECT_FALSE(screen::IsShown(&G()));
    EXPECT_EQ(CountSounds("MenuBack"), backs);
}

TEST_F(UpgradeScreen, ARefusedUpgradeOnlyFlashesAndSounds) {
    PastWarmUp();
    OpenUpgrades();
    UpgradeCell& cell = Scrolled(Cell(Army::Knight));
    const ArmyInspector& knight = *cell.entry->entry;
    const int32_t gems = knight.StatsValuesLvL[0].price - 1;  // one gem short
    Gems().SetConsumables(gems);
    const UpgradeStatsTexts before = cell.entry->texts;
    Tap(*cell.upgrade_Btn);
    EXPECT_EQ(knight.LoadStatsLvL(), 0);
    EXPECT_EQ(Gems().Consumables(), gems);
    EXPECT_EQ(cell.entry->texts, before);
    EXPECT_EQ(cell.health_Txt->text, before.health);
    EXPECT_EQ(CountSounds("UpgradeFailed"), 1);
    EXPECT_EQ(CountSounds("UpgradeSucceed"), 0);
    EXPECT_TRUE(ui->IsRoutineRunning("FailUpgrade_CR"));
    Seconds(0.4f);
    EXPECT_EQ(cell.panelImage->color, G().failBuyStart);  // no tint left
}

TEST_F(UpgradeScreen, AnUpgradeToLevelThreeThenTheHighestLevelRefuses) {
    PastWarmUp();
    OpenUpgrades();
    Gems().SetConsumables(100000);
    UpgradeCell& cell = Scrolled(Cell(Army::Archer));
    const int cost = cell.entry->entry->StatsValuesLvL[0].price + cell.entry->entry->StatsValuesLvL[1].price;
    Tap(*cell.upgrade_Btn);
    EXPECT_EQ(cell.troopLevel_Txt->text, "等级 2");
    Tap(*cell.upgrade_Btn);
    EXPECT_EQ(cell.troopLevel_Txt->text, "等级 3");
    EXPECT_EQ(cell.priceUpgrade_Txt->text, "最大");
    EXPECT_TRUE(cell.health_Txt->text.ends_with(" (最大)")) << cell.health_Txt->text;
    EXPECT_EQ(CountSounds("UpgradeSucceed"), 2);
    EXPECT_FALSE(ui->IsRoutineRunning("FailUpgrade_CR"));
    EXPECT_EQ(Gems().Consumables(), 100000 - cost);
    EXPECT_EQ(P().consumables_Txt->text, std::to_string(100000 - cost));
    Tap(*cell.upgrade_Btn);
    EXPECT_EQ(CountSounds("UpgradeFailed"), 1);
    EXPECT_EQ(Gems().Consumables(), 100000 - cost);
}

// Both flashes, frame by frame: the frame in which t passes 1 writes the end colour exactly, the
// way back starts on the next frame, and the routine ends one frame after it is back.
TEST_F(UpgradeScreen, BothFlashesGoThereAndBackAndEndOneFrameLater) {
    PastWarmUp();
    struct Case {
        const char* routine;
        Color from, to;
        std::function<void(Image*)> start;
    } cases[] = {
        {"FailBuy_CR", Color::White(), Color::Red(), [this](Image* i) { ui->FailBuyShop(i); }},
        {"FailUpgrade_CR", G().failBuyStart, G().failBuyTarget, [this](Image* i) { ui->CheckUpgradeDone(false, i); }},
    };
    Image& image = *Cell(Army::Man).panelImage;
    EXPECT_EQ(G().failBuyStart, image.color);  // the cell's own colour
    for (const Case& c : cases) {
        image.color = c.from;
        c.start(&image);
        int frames = 1;
        EXPECT_NE(image.color, c.from) << c.routine;  // the first step is written at once
        while (image.color != c.to && frames < 30) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(image.color, c.to) << c.routine;
        EXPECT_GE(frames, 9) << c.routine;  // 0.15 s at 60 frames a second
        EXPECT_LE(frames, 10) << c.routine;
        Frames(1);
        EXPECT_NE(image.color, c.to) << c.routine;  // on the way back
        while (image.color != c.from && frames < 60) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(image.color, c.from) << c.routine;
        EXPECT_TRUE(ui->IsRoutineRunning(c.routine)) << c.routine;
        Frames(1);
        EXPECT_FALSE(ui->IsRoutineRunning(c.routine)) << c.routine;
    }
}

TEST_F(UpgradeScreen, ARefusedPurchaseTappedAgainMidFlashStillEndsOnTheToggleColour) {
    PastWarmUp();
    Image& toggle = *Cell(Army::Man).panelImage;  // any coloured picture stands for a locked toggle
    const Color rest = toggle.color;
    ASSERT_NE(rest, Color::White());
    ui->FailBuyShop(&toggle);
    Frames(5);
    ui->FailBuyShop(&toggle);
    Seconds(0.5f);
    EXPECT_FALSE(ui->IsRoutineRunning("FailBuy_CR"));
    EXPECT_EQ(toggle.color, rest);
}

}  // namespace
}  // namespace rf::test
