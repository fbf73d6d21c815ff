#pragma once
// Reading the scene from outside the frame loop: the root objects of every live scene that are
// active in the hierarchy, in creation order. The renderer and the sound playback walk down from
// them.
#include <vector>

namespace rf {

class GameObject;
class World;

// Appends the active root objects of the world's live scenes (templates excluded) to `out`.
void CollectActiveRoots(const World& world, std::vector<const GameObject*>& out);

}  // namespace rf
