#pragma once
// The `music` value of a dump: the track last asked for, the tracks playing with their volumes,
// and the listener volume, as one JSON object, e.g.
//   {"lastType": "FIGHT", "tracks": [{"track": "FIGHT", "volume": 0.6}], "listener": 1}
// or null when no music player is found.
#include <string>

namespace rf {

class World;

namespace sim {

// The music player of `shown`, or of `main` when the shown world has none (a battle world that
// shares the main world's player).
std::string MusicJson(World& shown, World& main);

}  // namespace sim
}  // namespace rf
