#pragma once
// The main world past its warm-up, with the taps a player makes on the settings, shop and upgrade
// screens and the screens' parts the tests look at.
#include <filesystem>

#include "army/LevelsFile.h"
#include "platform/GameObject.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "progress/BossShopFile.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "screens/flow/MainWorldFixture.h"

namespace rf::test {

class MenusFixture : public MainWorldFixture {
public:
    static constexpr std::size_t kLevels = 5;

    // The game's boss table and its first five campaign levels.
    void Configure(MainSceneSettings& scene) override {
        LevelsLoadResult levels = LoadLevels(DefaultLevelsFile(), nullptr);
        ASSERT_TRUE(levels.ok()) << levels.error;
        levels_ = levels.levels;
        if (levels_.campaign.size() > kLevels) levels_.campaign.resize(kLevels);
        BossShopLoadResult shop = LoadBossShop(std::filesystem::path(GameContent::DefaultDataDir()) / "boss-shop.json");
        ASSERT_TRUE(shop.ok()) << shop.error;
        bosses_ = shop.bosses;
        scene.levels = &levels_;
        scene.bosses = &bosses_;
    }
    // Taps the centre of `target` as a finger would (through the hit test).
    bool Tap(const Component& target) {
        const UiElement* e = target.gameObject().GetComponent<UiElement>();
        return e && UiInput::Tap(world(), 0, e->ScreenRect().center());
    }
    // Taps, then lets one frame run.
    void TapAndStep(const Component& target) {
        Tap(target);
        Frames(1);
    }
    GameModel& Gems() { return GetGameModel(world()); }

private:
    LevelsContent levels_;
    std::vector<PlayersSetUp> bosses_;
};

}  // namespace rf::test
