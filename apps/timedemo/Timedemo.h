#pragma once
// `ragfield --timedemo FILE [--size WxH] [--max-seconds S] [--no-shadows] [--picture PNG]`: plays
// a battle file in the window, one game frame per drawn frame as fast as the machine draws (no
// real-time pacing, no sound), from the battle camera's start pose stepped back until every unit
// is in view, and prints the battle's result line (the line ragfield-sim prints for the file) and
// then one JSON line of drawing figures:
//   {"frames": N, "wall_seconds": S, "mean_fps": F, "median_frame_ms": M, "p95_frame_ms": P,
//    "units_drawn": U, "shapes_drawn": D, "impostors_drawn": I}
// (means per frame: units drawn either way, shapes drawn one by one, units drawn as impostors);
// --picture also writes the last frame as a PNG.
// Each frame's battle step runs while the GL rasterises the picture of the step before, so the
// picture shown lags one step. Uses the off-screen video driver when no display is set. Drawing only reads the world, so the
// result is the one the headless runner prints.
#include <string>
#include <vector>

namespace rf {

// Runs the timedemo with the arguments after "--timedemo"; returns the exit status (0, 2 for bad
// input, 1 for an internal failure).
int RunTimedemo(const std::vector<std::string>& args);

}  // namespace rf
