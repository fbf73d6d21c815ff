// Army placement: touches, budgets, groups and the record of the last battle's armies.
#include <algorithm>
#include <cmath>

#include "army/ArmyInspector.h"
#include "army/Level_Manager.h"
#include "army/PlacementBox.h"
#include "audio/Audio_Manager.h"
#include "cameras/TouchPanel_SetupArmy.h"
#include "core/BattleBounds.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Toggle.h"
#include "screens/InfoPanel_Manager.h"
#include "screens/TopPanel_Manager.h"
#include "screens/ScreenController.h"
#include "units/BotInfo.h"
#include "units/BotInfoSetUp.h"

namespace rf {

namespace {

// Camera picks and the groups' straight-down rays share this length; from height 250 a downward
// ray still reaches 250 below y = 0.
constexpr float kRayLength = 500.0f;
// Groups look for the placement surface straight below each point, from this height.
constexpr float kGroupRayHeight = 250.0f;

bool IsCampaign(GameMode mode) { return mode == GameMode::Levels || mode == GameMode::EpicLevels; }
Quaternion SideYaw(bool isPlayer) { return Quaternion::Euler(0.0f, isPlayer ? 90.0f : 270.0f, 0.0f); }
Ray DownRay(float x, float z) { return {{x, kGroupRayHeight, z}, {0.0f, -1.0f, 0.0f}}; }
// Whole pitches in a length; a length a hair short of a whole number of pitches (the endpoints
// come from camera rays) still reaches its end.
int PitchSteps(float length, float pitch) { return static_cast<int>(std::floor(length / pitch + 1e-3f)); }

// A unit's volumes belong to its body, whose object is the unit.
GameObject& HitUnit(const RaycastHit& hit) {
    // A volume without a body stands for itself, so the collider's own object is returned.
    return hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();
}

}  // namespace

// ---- touch dispatch -----------------------------------------------------------------------------

bool Level_Manager::AutoActionOn() const {
    const Toggle* toggle = AutoAction_Toggle.Get();
    return toggle && toggle->isOn();
}

// True only when PlaceArmy put a unit down; removals and level authoring return false. With the
// automatic action on, the first touch settles place or remove and the rest of the gesture keeps
// it, so a drag that begins by removing goes on removing.
bool Level_Manager::AddRemoveArmy(Vector3 touchPos, bool isFirst) {
    tempTime += world().clock().deltaTime();
    if (isFirst) {
        // Every gesture's first placement is immediate, whatever the automatic action says:
        // otherwise quick taps would wait for each other's frame time to add up.
        tempTime = 100.0f;
        if (AutoActionOn()) {
            action = GetPlaceAction(touchPos);
            if (isMainScene)
                if (ScreenController* ui = ui_Manager.Get()) ui->SetPlaceRemoveImg(action);
        }
    }
    // Authoring ends inside this branch, so PlaceArmy and RemoveArmy are not reached. As below,
    // only placing waits for placeTimer; a removal acts on each call.
    if (CreateLevels) {
        if (action == PlaceAction::Remove) {
            RemoveLevelArmy(touchPos);
        } else if (tempTime >= placeTimer) {
            PlaceLevelArmy(touchPos);
            tempTime = 0.0f;
        }
        return false;
    }
    if (action == PlaceAction::Remove) {
        RemoveArmy(touchPos);
        return false;
    }
    // Spaces the units of a drag by summed frame time: with placeTimer at 0.5 and frames of 0.125,
    // the fourth call after a placement tries again.
    if (tempTime < placeTimer) return false;
    const bool placed = PlaceArmy(touchPos);
    // Reset after a refused spot too, so a failed try costs the same wait as a placement.
    tempTime = 0.0f;
    return placed;
}

// Without a main camera the ray is left unset, so callers must test the result before using it.
bool Level_Manager::CameraRay(Vector3 screenPos, Ray& ray) const {
    const Camera* cam = Camera::main(world());
    if (!cam) return false;
    ray = cam->ScreenPointToRay({screenPos.x, screenPos.y});
    return true;
}

// Null when there is no camera or no unit within the ray's length; hitPoint is written only on a
// hit.
GameObject* Level_Manager::BotUnder(Vector3 screenPos, Vector3* hitPoint) {
    Ray ray;
    RaycastHit hit;
    if (!CameraRay(screenPos, ray) || !world().system<PhysicsWorld>().Raycast(ray, hit, kRayLength, botMask)) return nullptr;
    if (hitPoint) *hitPoint = hit.point;
    return &HitUnit(hit);
}

// Bare ground under the touch means Place. On a unit, a box of the selected troop's size around
// the touched point decides, and one result slot is enough because only the presence of a unit
// matters.
PlaceAction Level_Manager::GetPlaceAction(Vector3 pos) {
    Vector3 point;
    if (!BotUnder(pos, &point)) return PlaceAction::Place;
    const BotInfo* info = ReturnBotInfo(armyValue);
    if (!info) return PlaceAction::Remove;  // no troop to size the test: the touch is on a unit
    Collider* found[1];
    const int n = world().system<PhysicsWorld>().OverlapBox(point, info->boxSize, Quaternion::Identity(), found, 1, botMask);
    return n > 0 ? PlaceAction::Remove : PlaceAction::Place;
}

// ---- placing ------------------------------------------------------------------------------------

bool Level_Manager::PlaceArmy(Vector3 pos) {
    // The panels close before any check, so they close even when the touch places nothing.
    if (isMainScene) {
        if (TopPanel_Manager* top = topPanel_Manager.Get()) top->TopPanelClose();
        if (InfoPanel_Manager* info = infoPanel_Manager.Get()) info->InfoPanelClose();
    }
    if (BotUnder(pos)) return false;  // a tap on a unit never places
    Ray ray;
    if (!CameraRay(pos, ray) || !PlaceOnGround(ray, armyValue, priceValue)) return false;
    if (Audio_Manager* audio = audio_Manager.Get()) audio->AddTroop();
    return true;
}

// Common path of taps, lines, blocks and the mirror. Ground, bounds, side, free space and budget
// are all checked before anything is charged, so a null result leaves gold, troop count and lists
// as they were.
BotInfo* Level_Manager::PlaceOnGround(const Ray& ray, Army army, int32_t price, std::optional<int32_t> level) {
    RaycastHit hit;
    if (!world().system<PhysicsWorld>().Raycast(ray, hit, kRayLength, groundArmyMask)) return nullptr;
    const float x = hit.point.x, z = hit.point.z;
    if (!InsideBattleBounds(x, z)) return nullptr;
    const bool isPlayer = IsBlueSide(x);
    // The point must lie on the open half of its side: x = 0 is red even on the blue quad's edge.
    if (GameObject* quad = (isPlayer ? PlayerQuad : EnemyQuad).Get(); quad && !quad->activeInHierarchy()) return nullptr;
    // CanPlaceArmy has already moved the unit here, so a refusal by CanAddArmy leaves it at the
    // spot, but neither activated nor listed.
    BotInfo* info = CanPlaceArmy(army, x, z);
    if (!info || !CanAddArmy(x)) return nullptr;

    // Custom games keep gold per side on the screen controller, which picks the side from x;
    // zeroing the price then keeps availableGold unchanged.
    if (gameMode == GameMode::Custom) {
        if (ScreenController* ui = ui_Manager.Get()) ui->SetArmiesGoldCustom(price, PlaceAction::Place, x);
        price = 0;
    }
    availableGold -= price;
    availableArmy -= 1;
    // A level passed in wins, then the tutorial's fixed 2, then the troop's stored level.
    const int32_t lvl = level ? *level : gameMode == GameMode::Tutorial ? 2 : info->armyInspector->LoadStatsLvL();
    info->statsLvL = lvl;
    info->SetUp(isPlayer);
    if (BotInfoSetUp* looks = info->botInfoUpgrades.Get()) looks->SetSpriteLvL(ReturnSpriteLvL(lvl), isPlayer);
    info->unitObject->SetActive(true);
    // This BotInfo may still be marked from an earlier PlaceArmyUsed; left in place, the mark
    // would make AddArmyUsedValues record a level for an ordinary placement.
    ForgetFixedLevel(info);
    (isPlayer ? PlayerBotValues : EnemyBotValues).push_back(info);
    if (isMainScene)
        if (ScreenController* ui = ui_Manager.Get()) ui->SetAvailableTexts();
    return info;
}

// Returns the unit already standing at the spot, or null if there is no unit or the spot is taken.
// The unit stays moved after a refusal.
BotInfo* Level_Manager::CanPlaceArmy(Army tempArmy, float xPos, float zPos) {
    BotInfo* info = ReturnBotInfo(tempArmy);
    if (!info) return nullptr;
    // The move comes before the test because the box centre is read from the marker's world
    // position; without a marker the spot itself at y = 0 serves.
    info->unitObject->transform().SetPositionAndRotation({xPos, 0.0f, zPos}, SideYaw(IsBlueSide(xPos)));
    const Transform* marker = info->boxCenter.Get();
    const Vector3 center = marker ? marker->position() : Vector3{xPos, 0.0f, zPos};
    Collider* found[1];
    if (world().system<PhysicsWorld>().OverlapBox(center, info->boxSize, Quaternion::Identity(), found, 1, blockMask) > 0)
        return nullptr;
    // Bodies are narrower than their boxes; the boxes keep every placement valid in a battle file.
    return SpotOverlapsUnit(*info, xPos, zPos) ? nullptr : info;
}

// The marker is worked out on the first query for an army value and reused afterwards, so all
// troops with that value must share one. Only the position and side vary between calls.
Bounds Level_Manager::UnitPlacementBox(const ArmyInspector* troop, float x, float z) {
    const size_t i = static_cast<size_t>(ArmyIndex(troop->army));
    if (!boxMarkerKnown_[i]) {
        boxMarkers_[i] = PlacementBoxMarker(troop);
        boxMarkerKnown_[i] = true;
    }
    return PlacementBox(troop, boxMarkers_[i], x, z, IsBlueSide(x));
}

// Tests against both armies and the authored level units. `info` itself must not be on these
// lists, since it has already been moved here and would meet its own box.
bool Level_Manager::SpotOverlapsUnit(const BotInfo& info, float x, float z) {
    const Bounds box = UnitPlacementBox(info.armyInspector, x, z);
    for (const auto* list : {&PlayerBotValues, &EnemyBotValues, &PlaceLevelArmyValues})
        for (const BotInfo* other : *list) {
            const Vector3 p = other->unitObject->transform().position();
            if (PlacementBoxesOverlap(box, UnitPlacementBox(other->armyInspector, p.x, p.z))) return true;
        }
    return false;
}

// The tutorial and custom games count active units against a fixed limit instead of using
// availableArmy. With customArmyNumber at 40 and 40 blue units out, blue has 0 left while an empty
// red side still has 40.
int32_t Level_Manager::TroopsLeft(float xPos) const {
    switch (gameMode) {
        case GameMode::Tutorial: return tutorialArmyNumber - CountActiveArmyPlayer();
        case GameMode::Custom:
            return customArmyNumber - (IsBlueSide(xPos) ? CountActiveArmyPlayer() : CountActiveArmyEnemy());
        default: return availableArmy;
    }
}

// A price equal to the gold left is accepted: 30 against 30 leaves 0, while 29 against 30 gives -1
// and is refused. Tutorial and custom games skip the gold test, and authoring skips both limits.
bool Level_Manager::CanAddArmy(float xPos) const {
    const bool campaignGold = gameMode != GameMode::Tutorial && gameMode != GameMode::Custom;
    const int32_t gold = campaignGold ? availableGold - priceValue : 0;
    return (gold >= 0 && TroopsLeft(xPos) > 0) || CreateLevels;
}

// ---- removing -----------------------------------------------------------------------------------

void Level_Manager::RemoveArmy(Vector3 pos) {
    GameObject* unit = BotUnder(pos);
    if (!unit) return;
    Audio_Manager* audio = audio_Manager.Get();
    const float x = unit->transform().position().x;
    // A level's red army cannot be touched; the red side starts at x = 0.
    if (!IsBlueSide(x) && IsCampaign(gameMode)) {
        if (audio) audio->FailAddTroop();
        return;
    }
    // Units are found by object name, so names must be unique within a list.
    const RemoveValues r = IsBlueSide(x) ? RemovePlayerArmyList(unit->name()) : RemoveEnemyArmyList(unit->name());
    if (r.armyValue == Army::None) {
        // A unit on no placement list (a preview): nothing to refund or refresh.
        if (audio) audio->FailAddTroop();
        return;
    }
    // Mirrors the charge in PlaceOnGround: custom gold goes back through the screen controller,
    // any other mode's to availableGold. The troop count rises in every mode because placing
    // lowered it in every mode.
    if (gameMode == GameMode::Custom) {
        if (ScreenController* ui = ui_Manager.Get()) ui->SetArmiesGoldCustom(r.price, PlaceAction::Remove, x);
    } else {
        availableGold += r.price;
    }
    availableArmy += 1;
    if (isMainScene)
        if (ScreenController* ui = ui_Manager.Get()) ui->SetAvailableTexts();
    if (audio) audio->RemoveTroop();
}

namespace {
// The unit is switched off, not destroyed, so the returned pointer stays usable. It is copied out
// first because the erase invalidates the iterator. A name not found yields a default result,
// which RemoveArmy recognises by Army::None.
RemoveValues RemoveFromList(std::vector<BotInfo*>& list, const std::string& name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const BotInfo* b) { return b->unitObject->name() == name; });
    if (it == list.end()) return {};
    BotInfo* info = *it;
    info->unitObject->SetActive(false);
    list.erase(it);
    return {info->armyInspector->army, info->armyInspector->price, info};
}
}  // namespace

RemoveValues Level_Manager::RemovePlayerArmyList(const std::string& tempName) { return RemoveFromList(PlayerBotValues, tempName); }
RemoveValues Level_Manager::RemoveEnemyArmyList(const std::string& tempName) { return RemoveFromList(EnemyBotValues, tempName); }

// Charges the whole blue list without checking limits, so calling it twice for one budget charges
// twice.
void Level_Manager::CalculatePlayerArmyValues() {
    for (const BotInfo* info : PlayerBotValues) {
        availableGold -= info->armyInspector->price;
        availableArmy -= 1;
    }
}

// Expects availableGold and availableArmy to hold the full, uncharged budget. An army costing 900
// against 1000 stays and leaves 100; one over either limit is reset as a whole, not trimmed. The
// sum is 64-bit so that many prices cannot overflow it.
void Level_Manager::RechargePlayerArmy() {
    int64_t gold = 0;
    for (const BotInfo* info : PlayerBotValues) gold += info->armyInspector->price;
    if (gold > availableGold || CountActiveArmyPlayer() > availableArmy) ResetPlayerArmy();
    CalculatePlayerArmyValues();
}

// An inactive quad also closes its side, since PlaceOnGround refuses spots there.
void Level_Manager::SetPlayerQuad(bool state) {
    if (GameObject* quad = PlayerQuad.Get()) quad->SetActive(state);
}
void Level_Manager::SetEnemyQuad(bool state) {
    if (GameObject* quad = EnemyQuad.Get()) quad->SetActive(state);
}

// ---- the last battle's armies ---------------------------------------------------------------------

void Level_Manager::ForgetFixedLevel(const BotInfo* info) { std::erase(fixedLevel_, info); }

void Level_Manager::AddArmyUsedValues(const BotInfo& tempBotInfo) {
    const Transform& t = tempBotInfo.unitObject->transform();
    ArmyUsed used{tempBotInfo.armyInspector->army, t.position(), t.rotation(), std::nullopt};
    // Only units marked as fixed record a level; for the others the empty value makes
    // PlaceArmyUsed load the troop's level afresh, so a change since the battle shows.
    if (std::find(fixedLevel_.begin(), fixedLevel_.end(), &tempBotInfo) != fixedLevel_.end()) used.statsLvL = tempBotInfo.statsLvL;
    ArmyUsedValues.push_back(used);
}

// Restores the recorded pose without testing ground, overlap or budget; any charge is left to the
// caller.
BotInfo* Level_Manager::PlaceArmyUsed(const ArmyUsed& used) {
    BotInfo* info = ReturnBotInfo(used.army);
    if (!info) return nullptr;
    const bool isPlayer = IsBlueSide(used.position.x);
    info->unitObject->transform().SetPositionAndRotation(used.position, used.rotation);
    info->statsLvL = used.statsLvL ? *used.statsLvL : info->armyInspector->LoadStatsLvL();
    info->SetUp(isPlayer);
    if (BotInfoSetUp* looks = info->botInfoUpgrades.Get()) looks->SetSpriteLvL(ReturnSpriteLvL(info->statsLvL), isPlayer);
    info->unitObject->SetActive(true);
    // Unmarking before marking keeps a unit on fixedLevel_ at most once and drops a stale mark
    // when this record has no level.
    ForgetFixedLevel(info);
    if (used.statsLvL) fixedLevel_.push_back(info);
    (isPlayer ? PlayerBotValues : EnemyBotValues).push_back(info);
    return info;
}

// Charges only in the campaign modes, and only for units that were really placed. The record is
// emptied at the end, so a second call spawns nothing.
void Level_Manager::SpawnArmyUsedValues() {
    for (const ArmyUsed& used : ArmyUsedValues) {
        BotInfo* info = PlaceArmyUsed(used);
        if (info && IsCampaign(gameMode)) {
            availableGold -= info->armyInspector->price;
            availableArmy -= 1;
        }
    }
    ArmyUsedValues.clear();
}

// ---- groups ---------------------------------------------------------------------------------------

bool Level_Manager::GroupsBlocked() const {
    const TouchPanel_SetupArmy* panel = touchPanel.Get();
    return panel && panel->blockPutArmy;
}

// Meets the camera ray with the plane y = 0, not with colliders: from height 10 with direction y
// -0.5 the distance is 20. A level or rising ray, or a camera below the plane, gives no point.
bool Level_Manager::GroundPoint(Vector2 screen, Vector3& point) const {
    Ray ray;
    if (!CameraRay({screen.x, screen.y, 0.0f}, ray) || !(ray.direction.y < 0.0f) || ray.origin.y < 0.0f) return false;
    point = ray.GetPoint(-ray.origin.y / ray.direction.y);
    return true;
}

// boxSize holds half extents, hence the doubling. The larger side is used so that neighbours clear
// each other along x and z alike: 1 by 1.5 gives 3 + 0.5 = 3.5.
float Level_Manager::GroupPitch() {
    const BotInfo* info = ReturnBotInfo(armyValue);
    const float side = info ? 2.0f * std::max(info->boxSize.x, info->boxSize.z) : 0.0f;
    return side + 0.5f;
}

// A refused point leaves the count as it was and the group carries on with the next one.
int Level_Manager::PlaceGroupPoint(float x, float z, int placed) {
    return PlaceOnGround(DownRay(x, z), armyValue, priceValue) ? placed + 1 : placed;
}

// One sound for the whole group, and none if nothing was placed.
void Level_Manager::EndGroup(int placed) {
    if (placed > 0)
        if (Audio_Manager* audio = audio_Manager.Get()) audio->AddTroop();
}

// A positive count spreads that many tries evenly over the line, both ends included; otherwise
// units stand one pitch apart from the start. Returns how many were placed, which can be fewer
// than tried.
int Level_Manager::PlaceLine(Vector2 from, Vector2 to, int count) {
    Vector3 a, b;
    if (GroupsBlocked() || !GroundPoint(from, a) || !GroundPoint(to, b)) return 0;
    const Vector3 span = b - a;
    int placed = 0;
    if (count > 0) {
        for (int i = 0; i < count; ++i) {
            // Three units land at 0, 0.5 and 1 of the span; a single one takes the start, which
            // also avoids dividing by zero.
            const float t = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1);
            placed = PlaceGroupPoint(a.x + span.x * t, a.z + span.z * t, placed);
        }
    } else {
        const float pitch = GroupPitch(), length = std::sqrt(span.x * span.x + span.z * span.z);
        // The extra one is the unit at the start: length 7.5 at pitch 3.5 holds 2 whole steps, so
        // 3 units at 0, 3.5 and 7. A zero-length line gives one unit.
        const int n = PitchSteps(length, pitch) + 1;
        const float dx = length > 0.0f ? span.x / length : 0.0f, dz = length > 0.0f ? span.z / length : 0.0f;
        for (int i = 0; i < n; ++i) placed = PlaceGroupPoint(a.x + dx * pitch * i, a.z + dz * pitch * i, placed);
    }
    EndGroup(placed);
    return placed;
}

// Fills the rectangle row by row from the first corner towards the second, whichever way that
// lies.
int Level_Manager::PlaceBlock(Vector2 from, Vector2 to, int count) {
    Vector3 a, b;
    if (GroupsBlocked() || !GroundPoint(from, a) || !GroundPoint(to, b)) return 0;
    const float pitch = GroupPitch();
    const int columns = PitchSteps(std::fabs(b.x - a.x), pitch) + 1;
    const int rows = PitchSteps(std::fabs(b.z - a.z), pitch) + 1;
    const float sx = b.x < a.x ? -pitch : pitch, sz = b.z < a.z ? -pitch : pitch;
    int placed = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // The count limits units placed, not points tried, so a refused point is made up for
            // by a later one. The break leaves only this row, but each later row stops at once
            // too.
            if (count > 0 && placed >= count) break;
            placed = PlaceGroupPoint(a.x + sx * column, a.z + sz * row, placed);
        }
    EndGroup(placed);
    return placed;
}

int Level_Manager::MirrorArmy() {
    if (gameMode != GameMode::Custom || GroupsBlocked()) return 0;
    // Red is cleared first so that old units neither block the mirrored spots nor use up red's
    // troop limit.
    ResetEnemyArmy();
    ScreenController* ui = ui_Manager.Get();
    if (ui) ui->ResetRedArmyGoldCustom();
    int placed = 0;
    for (size_t i = 0; i < PlayerBotValues.size(); ++i) {
        const BotInfo* blue = PlayerBotValues[i];
        const Vector3 p = blue->unitObject->transform().position();
        const bool fixed = std::find(fixedLevel_.begin(), fixedLevel_.end(), blue) != fixedLevel_.end();
        // Blue at (-12, 5) gives red at (12, 5) with the same level. The usual placement checks
        // still apply, so a refused unit is skipped.
        BotInfo* red = PlaceOnGround(DownRay(-p.x, p.z), blue->armyInspector->army, blue->armyInspector->price, blue->statsLvL);
        if (!red) continue;
        ++placed;
        // Must follow PlaceOnGround, which removes the mark.
        if (fixed) fixedLevel_.push_back(red);  // a loaded unit's mirror keeps its level too
    }
    if (ui && isMainScene) ui->SetAvailableTexts();
    EndGroup(placed);
    return placed;
}

// ---- level authoring ------------------------------------------------------------------------------

void Level_Manager::PlaceLevelArmy(Vector3 pos) {
    Ray ray;
    RaycastHit hit;
    if (CameraRay(pos, ray) && world().system<PhysicsWorld>().Raycast(ray, hit, kRayLength, groundArmyMask))
        PlaceLevelArmyAt(hit.point);
}

// BotUnder gives null when the touch misses, so RemoveLevelArmyUnit has to accept null.
void Level_Manager::RemoveLevelArmy(Vector3 pos) { RemoveLevelArmyUnit(BotUnder(pos)); }

}  // namespace rf
