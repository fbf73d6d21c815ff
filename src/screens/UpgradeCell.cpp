/*
 * Ties one cell's child objects to its troop type's upgrade record. Init looks the children up by
 * position, wires the button and ends with ShowTexts; each tap then runs Upgrade, which hands the
 * work to the record and copies its texts back to the screen. The cell keeps a plain pointer to
 * the record, so the record must stay at its address while the cell is in use.
 */
#include "screens/UpgradeCell.h"

#include <string>

#include "army/ArmyInspector.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/KestrandApp.h"
#include "progress/UpgradePanel.h"

namespace rf {

namespace {
// The values are child indexes, so their order must match the template's children; a child
// inserted in the middle shifts all that follow.
enum Child { kPortrait, kName, kLevel, kHealth, kDamage, kAttackSpeed, kMovementSpeed, kUpgrade, kChildren };

// Gives null both for a missing child and for one without the component, so a cell with 5 children
// has no attack speed text (index 5) and the users of these pointers check them.
template <class T>
T* ChildComponent(const Transform& t, int i) {
    return i < t.childCount() ? t.GetChild(i)->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void UpgradeCell::Init(UpgradePanel& record, Ui_Manager* ui) {
    entry = &record;
    ui_Manager = ui;
    const Transform& t = transform();
    panelImage = gameObject().GetComponent<Image>();
    portrait = ChildComponent<Image>(t, kPortrait);
    troopName_Txt = ChildComponent<Text>(t, kName);
    troopLevel_Txt = ChildComponent<Text>(t, kLevel);
    health_Txt = ChildComponent<Text>(t, kHealth);
    damage_Txt = ChildComponent<Text>(t, kDamage);
    attackSpeed_Txt = ChildComponent<Text>(t, kAttackSpeed);
    movementSpeed_Txt = ChildComponent<Text>(t, kMovementSpeed);
    upgrade_Btn = ChildComponent<Button>(t, kUpgrade);
    // The price is the button's own first child, not a child of the cell.
    if (upgrade_Btn) priceUpgrade_Txt = ChildComponent<Text>(upgrade_Btn->transform(), 0);
    if (portrait && record.entry) portrait->sprite = "troop/" + std::string(ArmyName(record.entry->army));
    if (upgrade_Btn) {
        upgrade_Btn->gameObject().SetName("Upgrade_Btn");  // the same in every cell, whichever template it came from
        // Init adds a listener each time it runs, so it is meant to run once per cell.
        upgrade_Btn->onClick.AddListener([this] { Upgrade(); });
    }
    ShowTexts();
}

void UpgradeCell::ShowTexts() {
    if (!entry) return;
    const UpgradeStatsTexts& s = entry->texts;
    const std::pair<Text*, const std::string*> texts[] = {
        {troopName_Txt, &s.troopName}, {troopLevel_Txt, &s.troopLevel},     {health_Txt, &s.health},
        {damage_Txt, &s.damage},       {attackSpeed_Txt, &s.attackSpeed}, {movementSpeed_Txt, &s.movementSpeed},
        {priceUpgrade_Txt, &s.priceUpgrade},
    };
    // The pairs point at the record's strings, so this copies their current values; absent texts
    // are passed over.
    for (const auto& [text, value] : texts)
        if (text) text->text = *value;
}

bool UpgradeCell::Upgrade() {
    if (!entry) return false;
    const bool done = entry->OnUpgradeClick(GetGameModel(world()), ui_Manager, panelImage);
    // Shown after the click was handled and whatever its result, so the cell follows any change
    // the record made to its texts.
    ShowTexts();
    return done;
}

}  // namespace rf
