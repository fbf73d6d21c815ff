#pragma once
// Template readers of the sound components: audio sources and their clips, a unit's attack
// sounds, and the battle sound limiter's voices.
namespace rf {
class ComponentRegistry;
void RegisterAudioComponents(ComponentRegistry& registry);
}  // namespace rf
