/*
 * Builds the small scene that the set-up and game-over tests run on, wiring the managers and
 * screens to each other by hand. Build runs as the load callback of "MainScene", which the
 * fixture's constructor triggers after it has priced the roster and made the troop templates. The
 * fixture's pointers stay null until then, and the constructor steps the first frame only once the
 * wiring is done.
 */
#include "screens/setup/SetUpFixture.h"

#include "army/LevelValues.h"
#include "platform/ui/Image.h"

namespace rf::test {

namespace {
// Rewards are the same for each level, so a test's expected gems depend on the level's index and
// boss flag. The one enemy Man stands at x = 10, across from the blue units that tests place at
// negative x.
LevelValues Level(int gold, int army, bool boss) {
    LevelValues l;
    l.availableGold = gold;
    l.availableArmy = army;
    l.design = boss ? LevelDesign::Volcano : LevelDesign::Icy;
    l.isBossLevel = boss;
    l.bossReward = 300;
    l.epic_Reward_First_Time = 900;
    l.epic_Reward = 400;
    LevelsArmyValues v;
    v.armyValue = Army::Man;
    v.position = {10.0f, 0.0f, 0.0f};
    l.levelSetUp.ArmySetUp.push_back(v);
    return l;
}
}  // namespace

void SetUpFixture::Build(World& w) {
    audio = &w.CreateObject("Audio_Manager").AddComponent<Audio_Manager>();
    audio->gameObject().SetTag("Audio_Manager");
    GameObject& uiObject = w.CreateObject("Ui_Manager");
    ui = &uiObject.AddComponent<Ui_Manager>();
    lm = &w.CreateObject("Level_Manager").AddComponent<Level_Manager>();
    // The roster is the fixture's own member, declared before the world, so it outlives the
    // manager that points to it.
    lm->roster = &roster;
    lm->ui_Manager = ui;
    lm->audio_Manager = audio;
    lm->troopsNumber = 4;
    // Gold and troops grow with the index so that a test can tell which level is loaded: index 2
    // gives 300 gold and 12 troops. Only index 4, shown as level 5, is a boss level.
    for (int i = 0; i < 6; ++i) lm->LevelsValues.push_back(Level(100 * (i + 1), 10 + i, i == 4));
    for (int i = 0; i < 3; ++i) lm->EpicLevelsValues.push_back(Level(1000, 20, true));
    ui->level_Manager = lm;
    ui->audio_Manager = audio;

    // The set-up screen: the references these tests read.
    GameObject& s = w.CreateObject("SetUpArmy_Gui");
    setUp = &s.AddComponent<SetUpArmy_Gui>();
    setUp->thisCanvas = &s.AddComponent<Canvas>();
    setUp->thisFadeGroup = &s.AddComponent<CanvasGroup>();
    setUp->LockedPanel = &Object(w, "LockedPanel", s);
    setUp->PlayLevels_UIs = &Object(w, "PlayLevels_UIs", s);
    setUp->PlayCustom_UIs = &Object(w, "PlayCustom_UIs", s);
    setUp->Levels_UIs = &Object(w, "Levels_UIs", *setUp->PlayLevels_UIs);
    setUp->EpicLevels_UIs = &Object(w, "EpicLevels_UIs", *setUp->PlayLevels_UIs);
    setUp->level_Txt = Make<Text>(w, "level_Txt", s);
    setUp->gold_Txt = Make<Text>(w, "gold_Txt", s);
    setUp->armyNumber_Txt = Make<Text>(w, "armyNumber_Txt", s);
    setUp->nextLevel_Btn = Make<Button>(w, "nextLevel_Btn", s);
    setUp->previousLevel_Btn = Make<Button>(w, "previousLevel_Btn", s);
    setUp->startGame_Btn = Make<Button>(w, "startGame_Btn", s);
    setUp->placeRemoveArmy_Btn = Make<Button>(w, "placeRemoveArmy_Btn", s);
    setUp->AutoAction_Toggle = Make<Toggle>(w, "AutoAction_Toggle", s);
    setUp->levelDesign_Img = Make<Image>(w, "levelDesign_Img", s);
    ui->setUpArmy_Gui = setUp;
    // The component goes on the object made above, so setUp->Levels_UIs must be assigned first.
    GameObject& b = *setUp->Levels_UIs;
    bonus = &b.AddComponent<Levels_UIs>();
    bonus->bonusGold_Btn = Make<Button>(w, "bonusGold_Btn", b);
    bonus->bonusArmy_Btn = Make<Button>(w, "bonusArmy_Btn", b);
    bonus->bonusGoldChecked = &Object(w, "bonusGoldChecked", b);
    bonus->bonusArmyChecked = &Object(w, "bonusArmyChecked", b);
    bonus->bonusGold_Txt = Make<Text>(w, "bonusGold_Txt", b);
    ui->levels_UIs = bonus;

    // The game-over screen.
    GameObject& g = w.CreateObject("GameOver_Gui");
    gameOver = &g.AddComponent<GameOver_Gui>();
    gameOver->thisCanvas = &g.AddComponent<Canvas>();
    // Hidden from the start, so a test that finds the canvas enabled knows the game over turned it
    // on.
    gameOver->thisCanvas->SetShown(false);
    gameOver->thisFadeGroup = &g.AddComponent<CanvasGroup>();
    gameOver->battleCompletedFadeGroup = Make<CanvasGroup>(w, "BattleCompleted_Panel", g);
    gameOver->battleCompletedFadeGroup->gameObject().SetActive(false);
    gameOver->result_Txt = Make<Text>(w, "result_Txt", g);
    gameOver->gameOverBtn_Txt = Make<Text>(w, "gameOverBtn_Txt", g);
    gameOver->consumablesReward_Txt = Make<Text>(w, "consumablesReward_Txt", g);
    gameOver->restart_Btn = Make<Button>(w, "restart_Btn", g);
    gameOver->consumables_Btn = Make<Button>(w, "consumables_Btn", g);
    gameOver->consumables_Btn->gameObject().AddComponent<CanvasGroup>();
    gameOver->gems_Txt = Make<Text>(w, "gems_Txt", g);
    ui->gameOver_Gui = gameOver;
    gemPanel = &g.AddComponent<GameOverPanel>();
    // The panel shares the button and gem text with gameOver, so both holders refer to the same
    // objects.
    gemPanel->_rewardBtn = gameOver->consumables_Btn;
    gemPanel->_gemsText = gameOver->gems_Txt;
}

}  // namespace rf::test
