#pragma once
// A scene object: name, tag, physics layer, active state, a transform and its components.
// Objects belong to a World and one of its scenes; the world creates, copies and destroys them.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace rf {

class World;
struct SceneData;

class GameObject final : public Identity {
public:
    GameObject(World& world, SceneData* scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Moves the object to physics layer `layer` (0-31); its volumes follow at once.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating or deactivating runs OnEnable/OnDisable through the subtree; deactivating also
    // ends every routine of the subtree's components.
    void SetActive(bool active);

    // Set on an object a template's reference field names (a weapon, a projectile start point, a
    // camera mount): game code reads its pose, so the animator poses its bones every frame.
    bool heldByReference() const { return heldByReference_; }
    void MarkHeldByReference() { heldByReference_ = true; }

    // Name of the scene the object belongs to.
    const std::string& sceneName() const;
    SceneData* scene() const { return scene_; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto* c = new T(std::forward<Args>(args)...);
        Attach(c);
        return *c;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    }
    // First component of type T on this object or its descendants (pre-order).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Removes a component at the end of the frame (OnDisable/OnDestroy run now).
    void DestroyComponent(Component& c);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void Attach(Component* c);
    void RefreshHierarchyActive(bool parentActive);
    void OnParentChanged();
    void SetSceneRecursive(SceneData* scene);

    World* world_;
    SceneData* scene_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the scene goes live
    bool heldByReference_ = false;
    bool destroyed_ = false;
    uint64_t order_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // The object itself is always searched; below it, switched-off objects (activeSelf false)
    // and their subtrees are skipped unless `includeInactive`.
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        const GameObject& go = child->gameObject();
        if (!includeInactive && !go.activeSelf()) continue;
        if (auto* t = go.GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    GetComponents(out);
    for (Transform* child : transform_.children()) {
        const GameObject& go = child->gameObject();
        if (!includeInactive && !go.activeSelf()) continue;
        go.GetComponentsInChildren(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

// Component's transform through its owner, here where GameObject is complete.
inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace rf
