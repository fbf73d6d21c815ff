#pragma once
// The flight executor of a unit that can fly, on its root object. A take-off plans a route over
// the densest enemy cells (SetupStartingPoints), flies it at height 5 along a smooth path facing
// its way (waypoint to waypoint at 6 m/s), then glides down in a straight line to the ground 20 m
// ahead along the horizontal forward (at 12 m/s) and hands the unit back to its state machine.
//
// While airborne the body is kinematic, so it follows the route exactly: it neither falls,
// slides nor is pushed. At landing its kinematic setting is handed back as it was at take-off
// (while the battle runs; after the battle it stays frozen like every other unit). Take-off and
// landing each write one debug line naming the unit.
#include <cstdint>
#include <vector>

#include "battle/FlyHeatMap.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class AllReferencesManager;
class Transform;

class BotFly : public Behaviour<BotFly> {
public:
    static constexpr float kFlightHeight = 5.0f;
    static constexpr float kReturnStep = 10.0f;   // the route ends this far back towards the start
    static constexpr float kLandingReach = 20.0f; // the landing point lies this far ahead

    Ref<AllReferencesManager> referencesManager;  // the unit's hub, found at creation
    Ref<Transform> thisTR;                        // the unit's root: what flies
    std::vector<Vector3> points;                  // the route's waypoints, later the landing path

    // Finds the hub and the root transform.
    void Awake() override;

    // Take-off: plans the route and flies it; without a waypoint lands at once (no flight).
    void Begin();
    // Fills `points` with the route over the densest enemy cells, possibly none.
    void SetupStartingPoints();
    // End of the route: the landing glide starts.
    void Completed();
    // On the ground again: rotation levelled, the hub's FlyEnded.
    void Completed2();
    // Flight time of a path: its waypoint-to-waypoint length at 6 m/s; 0 under two points.
    static float GetTimeFromDistance(const std::vector<Vector3>& path);
    // Kills the flight's tweens and lands at once on the ground below.
    void ResetEverything();
    // Airborne: between a take-off with a route and its landing.
    bool IsFlying() const { return flying_; }

private:
    std::vector<FlyHeatMap> chosen_;  // the cells picked by the last plan
    bool flying_ = false;
    bool wasKinematic_ = false;       // the body's setting at take-off
};

}  // namespace rf
