/*
 * Flies a unit along a route planned from the heat map cells and lands it again. Begin plans the
 * route and starts a path tween whose completion calls Completed; that starts the glide, whose
 * completion calls Completed2, which hands control back through the hub. The flying flag spans
 * both tweens and tells Completed2 whether there is a real landing to finish. ResetEverything cuts
 * in at any stage by killing the tweens and calling Completed2 itself.
 */
#include "units/BotFly.h"

#include <cmath>
#include <string>

#include "battle/GameController.h"
#include "core/Quaternion.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenManager.h"
#include "units/AllReferencesManager.h"
#include "units/BotAttack.h"
#include "units/BotMovement.h"
#include "units/SharedManagers.h"

namespace rf {

namespace {

float PlanarDistance(float x1, float z1, float x2, float z2) {
    const float dx = x1 - x2;
    const float dz = z1 - z2;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

void BotFly::Awake() {
    if (!referencesManager) referencesManager = gameObject().GetComponent<AllReferencesManager>();
    thisTR = &transform();
    chosen_.reserve(64);
    points.reserve(8);
}

// Picks cells in map order, then sorts the picks by distance from the flyer so that the route runs
// outwards. With a block of 2, a cell must lie more than 6 from the flyer and more than 2 from the
// last pick. A missing controller, hub or root leaves the route empty.
void BotFly::SetupStartingPoints() {
    points.clear();
    chosen_.clear();
    GameController* gc = world().system<SharedManagers>().gameController.Get();
    const AllReferencesManager* hub = referencesManager.Get();
    if (gc == nullptr || hub == nullptr || !thisTR) return;
    const Vector3 p = thisTR->position();
    std::vector<FlyHeatMap>& map = gc->GetFlyPath(hub->IsPlayer());
    const float block = gc->blockSizeX;
    int32_t count = 0;
    for (FlyHeatMap& c : map) {
        const float d = PlanarDistance(c.xPos, c.zPos, p.x, p.z);
        // Only the last chosen cell counts for the spacing test.
        const float d2 = chosen_.empty() ? 999.0f : PlanarDistance(c.xPos, c.zPos, chosen_.back().xPos, chosen_.back().zPos);
        if (d2 <= block || d <= 3.0f * block) continue;  // too close to the last waypoint or the flyer
        // A share of 0.1 is enough for the first three picks, later ones need 0.2. The second pick
        // may have any share if it lies within two blocks of the first.
        const bool qualifies =
            c.percent >= 0.2f || (count == 1 && d2 < 2.0f * block) || (count <= 2 && c.percent >= 0.1f);
        if (!qualifies) {
            // With two picks made, the first cell that falls short ends the search; before that it
            // is merely skipped, so a later cell can still give the route its start.
            if (count >= 2) break;
            continue;
        }
        c.distanceFromDragon = d;
        chosen_.push_back(c);
        ++count;
    }
    StableSortCells(chosen_, [](const FlyHeatMap& a, const FlyHeatMap& b) {
        return a.distanceFromDragon < b.distanceFromDragon;
    });
    for (const FlyHeatMap& c : chosen_) points.emplace_back(c.xPos, kFlightHeight, c.zPos);
    if (points.empty()) return;
    // The route ends a step back towards where the flyer took off.
    const Vector3 last = points.back();
    // Taking off from the origin with the last waypoint at (40, 5, 0), the direction has length
    // 40.3, so the step is about -9.9 in x and the route ends near x = 30.1. Height counts in the
    // length, which keeps the horizontal step slightly under 10.
    const Vector3 back = (p - last).Normalized() * kReturnStep;
    points.emplace_back(last.x + back.x, kFlightHeight, last.z + back.z);
}

float BotFly::GetTimeFromDistance(const std::vector<Vector3>& path) {
    if (path.size() < 2) return 0.0f;
    float length = 0.0f;
    for (std::size_t k = 1; k < path.size(); ++k) length += Vector3::Distance(path[k - 1], path[k]);
    return length / 6.0f;
}

void BotFly::Begin() {
    SetupStartingPoints();
    if (points.empty()) {
        Completed2();
        return;
    }
    AllReferencesManager* hub = referencesManager.Get();
    world().log().Write(gameObject().name() + " took off: " + std::to_string(points.size()) + " waypoints");
    flying_ = true;
    if (Rigidbody* body = hub ? hub->thisRB.Get() : nullptr) {
        // The setting must be saved before it is overwritten, as Completed2 restores it from here.
        wasKinematic_ = body->isKinematic();
        body->SetIsKinematic(true);
    }
    world()
        .system<TweenManager>()
        .MovePath(*thisTR, points, GetTimeFromDistance(points), PathType::CatmullRom, true)
        .SetEase(Ease::Linear)
        .OnComplete([this] { Completed(); });
    if (hub) hub->FlyBegan();
}

// Reuses `points` for the glide. From height 5 the path is about 20.6 long, which gives 3.4 s at 6
// m/s and 1.7 s once halved. A unit facing straight up or down has no horizontal forward and comes
// down vertically.
void BotFly::Completed() {
    const Vector3 p = thisTR->position();
    Vector3 ahead = thisTR->forward();
    ahead.y = 0.0f;
    ahead = ahead.SqrMagnitude() > 1e-12f ? ahead.Normalized() * kLandingReach : Vector3();
    points.clear();
    points.push_back(p);
    points.emplace_back(p.x + ahead.x, 0.0f, p.z + ahead.z);
    world()
        .system<TweenManager>()
        .MovePath(*thisTR, points, GetTimeFromDistance(points) * 0.5f, PathType::Linear, true)
        .SetEase(Ease::Linear)
        .OnComplete([this] { Completed2(); });
}

// Also reached without a flight, from Begin with an empty route or from a reset on the ground. The
// landing steps are then skipped, but the hub still gets FlyEnded.
void BotFly::Completed2() {
    if (Transform* tr = thisTR.Get()) tr->SetRotation(Quaternion::Euler(0.0f, tr->eulerAngles().y, 0.0f));
    AllReferencesManager* hub = referencesManager.Get();
    if (flying_) {
        flying_ = false;
        // A breath cut short by the landing does not burn on along the ground.
        if (BotAttack* attack = hub ? hub->botAttack.Get() : nullptr) attack->Reset_Melee();
        const GameController* gc = world().system<SharedManagers>().gameController.Get();
        if (Rigidbody* body = hub ? hub->thisRB.Get() : nullptr; body && gc && gc->canPlay)
            body->SetIsKinematic(wasKinematic_);
        world().log().Write(gameObject().name() + " landed");
    }
    if (hub) hub->FlyEnded();
}

// The tweens are killed before the position is set, so that they no longer move the unit. The
// height must be dropped while the flag is still up, because Completed2 clears it.
void BotFly::ResetEverything() {
    if (Transform* tr = thisTR.Get()) {
        world().system<TweenManager>().Kill(tr);
        if (flying_) {
            Vector3 p = tr->position();
            p.y = 0.0f;
            tr->SetPosition(p);
        }
    }
    Completed2();
}

}  // namespace rf
