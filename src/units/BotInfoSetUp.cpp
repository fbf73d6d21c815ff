/*
 * Sorts a unit's equipment pieces into three lists by their names, switches them by stat level and
 * drives the level badge. Init fills the lists once the hierarchy exists; after that ResetGOs and
 * SetGOs work as a pair, because SetGOs only activates and pieces of an earlier level would
 * otherwise stay visible. The badge object is mirrored into `badge`, which the renderer reads
 * together with the side set by SetTeam.
 */
#include "units/BotInfoSetUp.h"

#include <algorithm>
#include <cctype>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace rf {

namespace {
void SetAll(std::vector<Ref<GameObject>>& list, bool on) {
    for (auto& go : list)
        if (go) go->SetActive(on);
}
}  // namespace

void BotInfoSetUp::ResetGOs() {
    SetAll(Level_0_GOs, false);
    SetAll(Level_1_GOs, false);
    SetAll(Level_2_GOs, false);
}

void BotInfoSetUp::SetGOs(int statsLvL) {
    if (statsLvL == 0) SetAll(Level_0_GOs, true);
    else if (statsLvL == 1) SetAll(Level_1_GOs, true);
    else if (statsLvL == 2) SetAll(Level_2_GOs, true);
}

void BotInfoSetUp::Awake() { badge = spriteLvL; }

namespace {
// The first match wins: a name holding both "level1" and "level2" goes to the first list only.
// Children are visited whether or not their parent matched. `lists` must point to three entries.
void CollectPieces(GameObject& go, std::vector<Ref<GameObject>>* lists) {
    std::string name = go.name();
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.find("level1") != std::string::npos) lists[0].push_back(&go);
    else if (name.find("level2") != std::string::npos) lists[1].push_back(&go);
    else if (name.find("level3") != std::string::npos) lists[2].push_back(&go);
    for (Transform* child : go.transform().children()) CollectPieces(child->gameObject(), lists);
}
}  // namespace

void BotInfoSetUp::Init() {
    std::vector<Ref<GameObject>> lists[3];
    CollectPieces(gameObject(), lists);
    // Assigning replaces the old content, so a second Init does not list pieces twice.
    Level_0_GOs = std::move(lists[0]);
    Level_1_GOs = std::move(lists[1]);
    Level_2_GOs = std::move(lists[2]);
    if (Transform* sprite = transform().Find("SpriteLvL")) spriteLvL = &sprite->gameObject();
    badge = spriteLvL;
}

void BotInfoSetUp::SetTeam(bool isPlayer) { isPlayerTeam = isPlayer; }

void BotInfoSetUp::SetSpriteLvL(const std::string& sprite, bool isPlayer) {
    if (!spriteLvL) return;
    spriteLvL->SetActive(true);
    spriteLvL->transform().SetLocalEulerAngles(isPlayer ? Vector3{50, 270, 0} : Vector3{50, 90, 0});
    badgeSprite = sprite;
    badge = spriteLvL;
    // The sprites are "LvL_1" to "LvL_3".
    const char last = sprite.empty() ? '1' : sprite.back();
    // Only the last character counts: "LvL_3" gives 3, "LvL_2" gives 2, and everything else, an
    // empty name included, gives 1.
    badgeLevel = last == '3' ? 3 : last == '2' ? 2 : 1;
    if (isBoss) spriteLvL->SetActive(false);
}

void BotInfoSetUp::CloseSpriteLvL() {
    if (spriteLvL) spriteLvL->SetActive(false);
}

}  // namespace rf
