/*
 * Turns a battlefield design into game objects, either at once under a new root or as a registered
 * scene whose load steps share one Ref to that root. The steps hold pointers into the content they
 * were registered from, so replacing or moving that content breaks a later load.
 */
#include "army/EnvironmentScenes.h"

#include <algorithm>
#include <memory>

#include "army/EnvironmentDesign.h"
#include "army/PropKinds.h"
#include "platform/World.h"

namespace rf {

std::string EnvironmentRootName(LevelDesign design) { return std::string(LevelDesignName(design)) + " Environment"; }

GameObject& BuildEnvironmentRoot(World& world, const EnvironmentDesign& design) {
    GameObject& root = world.CreateObject(EnvironmentRootName(design.design));
    for (const PropPlacement& p : design.props) BuildProp(world, root.transform(), p);
    return root;
}

void RegisterEnvironmentScenes(World& world, const EnvironmentsContent& content) {
    for (int i = 1; i < 7; ++i) {
        const auto d = static_cast<LevelDesign>(i);
        const EnvironmentDesign* design = content.Find(d);
        if (!design || world.HasScene(LevelDesignName(d))) continue;
        // The root of the load in progress, shared by its steps.
        auto root = std::make_shared<Ref<GameObject>>();
        World::SceneSteps steps;
        steps.push_back([design, root](World& w) { *root = &w.CreateObject(EnvironmentRootName(design->design)); });
        // With 24 props a step, 50 props give steps starting at 0, 24 and 48; the last places two.
        for (size_t first = 0; first < design->props.size(); first += kPropsPerLoadStep)
            steps.push_back([design, root, first](World& w) {
                GameObject* parent = root->Get();
                // Without the root there is no transform to build under, so the step places
                // nothing.
                if (!parent) return;
                const size_t last = std::min(first + kPropsPerLoadStep, design->props.size());
                for (size_t k = first; k < last; ++k) BuildProp(w, parent->transform(), design->props[k]);
            });
        world.RegisterScene(std::string(LevelDesignName(d)), std::move(steps));
    }
}

}  // namespace rf
