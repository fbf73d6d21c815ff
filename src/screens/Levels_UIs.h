#pragma once
// The campaign-only part of the set-up screen: the two rewarded-video bonuses (more gold, more
// troops), their sizes ("+" and the value) and the check marks of a bonus in use. A bonus button
// takes one video per battle: it stays unusable, with its check mark shown, until the next game
// over resets both.
#include "platform/Component.h"

namespace rf {

class Button;
class GameObject;
class LayoutBinder;
class Text;

class Levels_UIs : public Behaviour<Levels_UIs> {
public:
    Button* bonusGold_Btn = nullptr;
    Button* bonusArmy_Btn = nullptr;
    Text* bonusGold_Txt = nullptr;
    Text* bonusArmy_Txt = nullptr;
    GameObject* bonusGoldChecked = nullptr;
    GameObject* bonusArmyChecked = nullptr;

    void Bind(LayoutBinder& b);
    // The bonus sizes as the texts show them.
    void SetBonusTexts(int bonusGold, int bonusArmy);
    // Both buttons usable, both check marks hidden.
    void ResetBonuses();
    // One bonus used: its button unusable, its check mark shown.
    void MarkUsed(bool gold);
};

}  // namespace rf
