#pragma once
// Builds the two developer overlays (the log of DebugCanvas, top left, and the value list of
// CustomDebugLog, top right) on root canvases drawn above every screen. Both start hidden; F3
// switches them. Building them again, as a scene that holds them is loaded again, keeps the live
// ones (the new copies remove themselves).
namespace rf {

class World;

inline constexpr int kDebugOverlaySortingOrder = 30000;

void CreateDebugOverlays(World& world);

}  // namespace rf
