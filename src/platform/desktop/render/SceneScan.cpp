#include "platform/desktop/render/SceneScan.h"

#include "platform/World.h"

namespace rf {

// The World keeps its object list to itself and offers no walk over it yet. Until it does, the
// scan is a specialisation of World's own object search for a tag type of ours, which gives it the
// same view of the list that search has. Replace with the World's object walk once it exists.
struct ActiveRootScan {
    std::vector<const GameObject*>* out = nullptr;
};

namespace {
ActiveRootScan g_scan;  // the game runs on one thread
}  // namespace

template <>
ActiveRootScan* World::FindObjectOfType<ActiveRootScan>(bool) const {
    for (const auto& go : objects_) {
        if (go->destroyed_ || !go->activeInHierarchy_ || go->transform_.parent()) continue;
        const SceneData* scene = go->scene_;
        if (!scene || !scene->live || scene->assets) continue;
        g_scan.out->push_back(go.get());
    }
    return &g_scan;
}

void CollectActiveRoots(const World& world, std::vector<const GameObject*>& out) {
    g_scan.out = &out;
    world.FindObjectOfType<ActiveRootScan>();
    g_scan.out = nullptr;
}

}  // namespace rf
