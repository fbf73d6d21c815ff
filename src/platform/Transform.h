#pragma once
// Position, rotation and scale of a scene object, local to its parent, with the parent/child tree.
// World values are derived on demand and cached; changing a transform marks its subtree stale.
// A parent keeps a list of its children whose world values were derived since it was last marked,
// so marking a subtree visits only those (every other child is stale already) instead of every
// child of every unit each time physics moves the unit.
// Scale composes per axis (no skew), which is exact for the uniform scales the game uses.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Ref.h"

namespace rf {

class GameObject;

class Transform final : public Identity {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values (relative to the parent; world values for a root).
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    void SetLocalScale(Vector3 s);

    // World values.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    // Turns the transform so that its forward points at `target`.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates by Euler angles about the local axes.
    void Rotate(Vector3 eulerDelta) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDelta)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; with `worldPositionStays` the world pose is kept, else the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by object name, or a path "A/B/C" of names; null when absent.
    Transform* Find(std::string_view nameOrPath) const;
    // First descendant (depth first, pre-order) with that name; null when absent.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform* root();
    int GetSiblingIndex() const;
    // Moves this transform among its siblings (draw order of interface elements follows it).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Increases on every change of this transform or an ancestor (physics uses it to notice moves).
    uint64_t version() const;

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void MarkDirtyFromParent();
    void UpdateWorld() const;
    void WriteLocalPose(Vector3 p, Quaternion q);
    void Unlist();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable bool listed_ = false;  // in the parent's freshChildren_
    mutable std::vector<Transform*> freshChildren_;  // children made fresh since this was marked
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_{1, 1, 1};
    uint64_t ownVersion_ = 0;
    // The last batch of animator poses whose animator sits on this object (AnimatorSystem).
    uint64_t poseBatch_ = 0;
    friend class AnimatorSystem;
};

}  // namespace rf
