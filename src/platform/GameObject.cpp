/*
 * Keeps each object's active state in step with its parents and its scene, and tells the world
 * when components must follow. Changes of active state and of parent both end in
 * RefreshHierarchyActive, which walks down the subtree.
 */
#include "platform/GameObject.h"

#include "platform/World.h"

namespace rf {

GameObject::GameObject(World& world, SceneData* scene, std::string name)
    : world_(&world), scene_(scene), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

const std::string& GameObject::sceneName() const {
    static const std::string none;
    return scene_ ? scene_->name : none;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31 || layer == layer_) return;
    layer_ = layer;
    world_->NotifyLayerChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    // A root object has no parent to ask, so its scene being live takes that place.
    bool parentActive = p ? p->gameObject().activeInHierarchy_ : (scene_ && scene_->live);
    RefreshHierarchyActive(parentActive);
}

void GameObject::RefreshHierarchyActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyed_ && scene_ && scene_->live;
    bool changed = now != activeInHierarchy_;
    // Stored before the components are refreshed, because isActiveAndEnabled reads it.
    activeInHierarchy_ = now;
    if (changed) {
        // Index loop: a callback may add components to this object.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (!now) c.StopAllRoutines();
            world_->RefreshComponent(c);
        }
    }
    // Children are visited even when this object's state did not change. A child switched off
    // itself stays inactive under an active parent.
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshHierarchyActive(now);
}

void GameObject::OnParentChanged() {
    Transform* p = transform_.parent();
    // The scene is taken over first, since the refresh below reads whether it is live.
    if (p && p->gameObject().scene_ != scene_) SetSceneRecursive(p->gameObject().scene_);
    RefreshHierarchyActive(p ? p->gameObject().activeInHierarchy_ : (scene_ && scene_->live));
}

void GameObject::SetSceneRecursive(SceneData* scene) {
    scene_ = scene;
    for (Transform* c : transform_.children()) c->gameObject().SetSceneRecursive(scene);
}

void GameObject::Attach(Component* c) {
    // The owner must be set before the world is told, as world() goes through it.
    c->owner_ = this;
    components_.emplace_back(c);
    world_->OnComponentAttached(*c);
}

void GameObject::DestroyComponent(Component& c) {
    // A second destroy, or a component of another object, is ignored.
    if (c.destroying_ || c.owner_ != this) return;
    world_->DestroyComponentNow(c);
}

}  // namespace rf
