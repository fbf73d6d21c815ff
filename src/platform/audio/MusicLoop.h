#pragma once
// The metre of the game's background piece, whose three layers (menu, fight, fight end) loop
// together: one tempo, whole bars, so the loop point is a bar line. The game gives its music
// sources this length; the synthesiser renders the layers to exactly this many samples.
namespace rf {

inline constexpr int kMusicBeatsPerMinute = 96;
inline constexpr int kMusicBeatsPerBar = 4;
inline constexpr int kMusicBars = 24;
// 24 bars of 4 beats at 96 per minute: 60 s.
inline constexpr float kMusicLoopSeconds =
    static_cast<float>(kMusicBars * kMusicBeatsPerBar) * 60.0f / static_cast<float>(kMusicBeatsPerMinute);

}  // namespace rf
