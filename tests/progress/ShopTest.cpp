/*
 * Tests the boss shop from its JSON table to a finished purchase and the restart after it.
 * ShopFixture builds the scene by hand: the bosses are parsed, missing keys are created in the
 * store, stored statuses are applied to the table, and Shop_Manager is linked to the result. A
 * purchase takes gems from GameModel and writes the boss's status under its columnName in the
 * store. Its answer is read from the calls recorded by Ui_Manager and the sounds recorded by
 * Audio_Manager. The parser and sorting tests need no world.
 */
#include <gtest/gtest.h>

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "progress/BossShopFile.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "progress/Prefs_Players.h"
#include "progress/ProgressFixture.h"
#include "progress/Shop_Manager.h"
#include "screens/Ui_Manager.h"

using namespace rf;

namespace {

// Tests refer to these entries by position and price: 0 is Spartan at 500, 1 is Sentinel at 700,
// and 7 is the last. Reordering the list or changing those prices breaks their numbers.
const char* kShop = R"({"bosses": [
  {"columnName": "Spartan", "price": 500, "status": "locked"}, {"columnName": "Sentinel", "price": 700, "status": "locked"},
  {"columnName": "SamuraiNEW", "price": 650, "status": "locked"}, {"columnName": "FireDragonNEW", "price": 1200, "status": "locked"},
  {"columnName": "Minigun", "price": 800, "status": "locked"}, {"columnName": "Rhino", "price": 900, "status": "locked"},
  {"columnName": "Guardian", "price": 1000, "status": "locked"}, {"columnName": "Wolf", "price": 750, "status": "locked"}]})";

// The raw pointers refer to components owned by the current world. pw.Reopen() destroys that
// world, so they must not be used again until Start() has run and the scene function has set them
// anew.
struct ShopFixture {
    test::ProgressWorld pw;
    Prefs_Players* players = nullptr;
    Shop_Manager* shop = nullptr;
    Ui_Manager* ui = nullptr;
    Audio_Manager* audio = nullptr;

    ShopFixture() { Start(); }
    // Runs once from the constructor and again after pw.Reopen(), when the new world needs its
    // scene registered afresh.
    void Start() {
        pw.world->RegisterScene("MainScene", {[this](World& w) {
            audio = &w.CreateObject("Audio_Manager").AddComponent<Audio_Manager>();
            ui = &w.CreateObject("Ui_Manager").AddComponent<Ui_Manager>();
            players = &w.CreateObject("Prefs_Players").AddComponent<Prefs_Players>();
            // The table begins with the statuses from the JSON text; the store has its say only in
            // PlayersLoad_Status below.
            players->Players_SetUp = ParseBossShop(kShop, "boss-shop.json").bosses;
            players->ui_Manager = ui;
            players->audio_Manager = audio;
            // Creation precedes loading so that each boss has a stored status to read. On a later
            // start it leaves existing keys alone, which is how an earlier unlock survives.
            players->PlayersSave_Creation(*w.preferences(), &w.log());
            players->PlayersLoad_Status(*w.preferences());
            shop = &w.CreateObject("Shop_Manager").AddComponent<Shop_Manager>();
            // The links are set after AddComponent has returned, but before StepFrame runs the
            // first frame.
            shop->prefs_Players = players;
            shop->ui_Manager = ui;
            shop->audio_Manager = audio;
        }});
        pw.world->LoadScene("MainScene");
        pw.world->StepFrame();
    }
    // Looks the model up on each call instead of keeping a reference, because Reopen() replaces
    // the world it belongs to.
    GameModel& gems() { return GetGameModel(*pw.world); }
};

}  // namespace

TEST(BossShop, AFreshInstallShowsBossZeroLockedWithItsPrice) {
    ShopFixture fx;
    EXPECT_EQ(fx.shop->currentIndex, 0);
    EXPECT_TRUE(fx.shop->gui.buyPanelActive);
    EXPECT_EQ(fx.shop->gui.priceText, "500");
    EXPECT_FALSE(fx.shop->gui.previousInteractable);
    EXPECT_TRUE(fx.shop->gui.nextInteractable);
    // Nine steps on a list of eight: seven lead from 0 to 7, and the other two must not move past
    // the end.
    for (int i = 0; i < 9; ++i) fx.shop->ChooseNext();
    EXPECT_EQ(fx.shop->currentIndex, 7);  // next on the last keeps it
    EXPECT_FALSE(fx.shop->gui.nextInteractable);
    // The handler returns the index that results from the choice: Previous goes from 7 to 6, and
    // None stays at 6.
    EXPECT_EQ(fx.shop->Choose_Handler(ChooseOption::Previous), 6);
    EXPECT_EQ(fx.shop->Choose_Handler(ChooseOption::None), 6);
}

TEST(BossShop, PurchasesWithExactGemsOneShortAndOfAnUnlockedBoss) {
    ShopFixture fx;
    // The boss shown at the start costs 500, so 499 is one short. The refusal has to leave both
    // the gems and the stored status as they were.
    fx.gems().SetConsumables(499);
    EXPECT_FALSE(fx.shop->BuyPlayer());
    EXPECT_EQ(fx.gems().Consumables(), 499);
    EXPECT_EQ(fx.pw.store->GetString("Spartan"), "locked");
    EXPECT_EQ(fx.ui->calls.back().detail, "你需要更多钻石");
    EXPECT_EQ(fx.audio->sounds.back(), "BossBuyFailed");

    fx.gems().SetConsumables(500);
    EXPECT_TRUE(fx.shop->BuyPlayer());
    EXPECT_EQ(fx.gems().Consumables(), 0);
    EXPECT_EQ(fx.pw.store->GetString("Spartan"), "unlocked");
    // A purchase changes the live panel and table entry as well as the store, so the boss can be
    // chosen without a restart.
    EXPECT_FALSE(fx.shop->gui.buyPanelActive);
    EXPECT_TRUE(fx.players->Players_SetUp[0].toggleInteractable);
    EXPECT_TRUE(fx.pw.world->log().Contains("Player Bought"));
    EXPECT_EQ(fx.audio->sounds.back(), "BossBuySucceed");

    // 5000 covers the price many times over, so only the unlocked status can cause this refusal.
    fx.gems().SetConsumables(5000);
    EXPECT_FALSE(fx.shop->BuyPlayer());  // already unlocked: nothing is taken
    EXPECT_EQ(fx.gems().Consumables(), 5000);
}

TEST(BossShop, AStoreReopenedAfterAPurchaseHoldsTheUnlockAndTheGems) {
    ShopFixture fx;
    fx.gems().SetConsumables(1000);
    // One step from Spartan selects Sentinel, and 1000 - 700 leaves the 300 read back after the
    // restart.
    fx.shop->ChooseNext();
    ASSERT_TRUE(fx.shop->BuyPlayer());  // Sentinel, 700
    fx.pw.Reopen();
    EXPECT_EQ(fx.pw.store->GetString("Sentinel"), "unlocked");
    EXPECT_EQ(fx.pw.store->GetInt("Consumables"), 300);
    fx.Start();  // after a restart the unlock is applied at start
    EXPECT_TRUE(fx.players->Players_SetUp[1].IsUnlocked());
    EXPECT_FALSE(fx.players->Players_SetUp[0].IsUnlocked());
}

TEST(BossShop, TheLockedToggleAnswersWithFlashToastAndSound) {
    ShopFixture fx;
    fx.players->Players_SetUp[3].LockClick();
    // Guards the size() - 2 below: size() is unsigned, so with fewer than two calls the
    // subtraction would wrap to a huge index.
    ASSERT_GE(fx.ui->calls.size(), 2u);
    // The flash is recorded before the toast, so it is the last call but one.
    EXPECT_EQ(fx.ui->calls[fx.ui->calls.size() - 2].name, "FailBuyShop");
    EXPECT_EQ(fx.ui->calls.back().detail, "已上锁");
    EXPECT_EQ(fx.audio->sounds.back(), "BossBuyFailed");
}

TEST(BossShop, BrokenShopFilesAreRefusedNamingTheField) {
    // Several texts list only one or two bosses yet expect an error about a field, so entries must
    // be checked before the total of 8. An empty list has a message of its own instead of the
    // count message. Positions in the messages count from 0, so a repeated second boss is reported
    // at bosses[1].
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {R"({"bosses": []})", "shop.json: bosses: the list is empty"},
        {R"({"bosses": [{"columnName": "Archer", "price": 5, "status": "locked"}]})", "shop.json: bosses[0].columnName: unknown boss \"Archer\""},
        {R"({"bosses": [{"columnName": "Wolf", "price": 0, "status": "locked"}]})", "shop.json: bosses[0].price: the price must be above 0"},
        {R"({"bosses": [{"columnName": "Wolf", "price": 5, "status": "open"}]})", "shop.json: bosses[0].status: expected \"locked\" or \"unlocked\""},
        {R"({"bosses": [{"columnName": "Wolf", "price": 5, "status": "locked", "colour": 1}]})", "shop.json: bosses[0].colour: unknown field"},
        {R"({"bosses": [{"columnName": "Wolf", "price": 5, "status": "locked"}, {"columnName": "Wolf", "price": 5, "status": "locked"}]})",
         "shop.json: bosses[1].columnName: boss \"Wolf\" is listed twice"},
        {R"({"bosses": [{"columnName": "Wolf", "price": 5, "status": "locked"}]})", "shop.json: bosses: expected the 8 bosses, got 1"},
        {R"({"bosses": [{"columnName": "Wolf", "status": "locked"}]})", "shop.json: bosses[0].price: missing field"},
    };
    for (const Case& c : cases) {
        BossShopLoadResult r = ParseBossShop(c.text, "shop.json");
        EXPECT_FALSE(r.ok());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: a message may carry more detail after the expected text.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << "got: " << r.error;
    }
    EXPECT_TRUE(ParseBossShop(kShop, "shop.json").ok());
    EXPECT_TRUE(LoadBossShop(std::string(RAGFIELD_DATA_DIR) + "/boss-shop.json").ok());
}

TEST(BossShop, SortingTheTableByPrice) {
    Prefs_Players players;
    // emplace_back returns the new entry, whose other fields keep their defaults. The repeated 500
    // checks that equal prices both survive the sort; which of the two comes first is not tested.
    for (int price : {700, 500, 900, 500}) players.Players_SetUp.emplace_back().price = price;
    players.sortOrder = SortOrder::Descending;
    players.Sort();
    std::vector<int> prices;
    for (const PlayersSetUp& e : players.Players_SetUp) prices.push_back(e.price);
    EXPECT_EQ(prices, (std::vector<int>{900, 700, 500, 500}));
    players.sortOrder = SortOrder::Ascending;
    players.Sort();
    prices.clear();
    for (const PlayersSetUp& e : players.Players_SetUp) prices.push_back(e.price);
    EXPECT_EQ(prices, (std::vector<int>{500, 500, 700, 900}));
}
