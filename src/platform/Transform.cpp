/*
 * Keeps each transform's local pose and a cached world pose that is worked out only when read.
 * Setters store local values and mark the transform and its fresh descendants stale; a reader
 * calls UpdateWorld, which refreshes stale ancestors first. Two rules hold this together:
 * everything below a stale transform is stale, and a fresh child is listed in its parent's
 * `freshChildren_`. Marking can therefore stop early and skip branches nobody has read since.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace rf {

void Transform::MarkDirty() {
    // Stamped even when already stale, so version() reports each change whether or not the pose
    // was read in between.
    ownVersion_ = owner_->world().NextTransformVersion();
    if (dirty_) return;  // descendants of a dirty transform are dirty already
    MarkDirtyFromParent();
}

void Transform::MarkDirtyFromParent() {
    if (dirty_) return;
    dirty_ = true;
    // Only children listed here can be fresh: a child turns fresh in UpdateWorld, which lists it.
    for (Transform* c : freshChildren_) {
        // Cleared by hand, since Unlist would erase from the list being walked.
        c->listed_ = false;
        c->MarkDirtyFromParent();
    }
    freshChildren_.clear();
}

void Transform::Unlist() {
    if (!listed_) return;
    auto& list = parent_->freshChildren_;
    list.erase(std::find(list.begin(), list.end(), this));
    listed_ = false;
}

// Takes the largest stamp up the parent chain, so moving an ancestor shows here without touching
// its descendants: own 5, parent 9, root 3 give 9.
uint64_t Transform::version() const {
    uint64_t v = ownVersion_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->ownVersion_);
    return v;
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
        // A transform changed by its own setter stays listed while stale; the flag prevents a
        // second entry.
        if (!listed_) {
            listed_ = true;
            parent_->freshChildren_.push_back(const_cast<Transform*>(this));
        }
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}
Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}
Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

// An axis scaled to zero cannot be inverted, so it yields 0 and not infinity or NaN.
static Vector3 SafeDivide(Vector3 v, Vector3 s) {
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}

void Transform::SetPosition(Vector3 p) {
    if (parent_) {
        // Undoes the parent's translation, then rotation, then scale, the reverse of UpdateWorld:
        // world x 12 under an unrotated parent at 10 with scale 2 gives (12 - 10) / 2 = 1.
        Vector3 local = Quaternion::Inverse(parent_->rotation()) * (p - parent_->position());
        localPosition_ = SafeDivide(local, parent_->lossyScale());
    } else {
        localPosition_ = p;
    }
    MarkDirty();
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).Normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    // The same values SetPosition then SetRotation give (neither reads this transform's world
    // values), marked stale once.
    if (parent_) {
        const Quaternion parentInverse = Quaternion::Inverse(parent_->rotation());
        localPosition_ = SafeDivide(parentInverse * (p - parent_->position()), parent_->lossyScale());
        localRotation_ = (parentInverse * q).Normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q.Normalized();
    }
    MarkDirty();
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    // Closer than 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    return SafeDivide(Quaternion::Inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the links change, as the cached pose must come from the old parent. This also
    // leaves the transform fresh and thus listed there, so Unlist has to run while `parent_` still
    // names the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        Unlist();
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * wr).Normalized();
            localScale_ = SafeDivide(ws, parent_->lossyScale());
            localPosition_ = SafeDivide(Quaternion::Inverse(parent_->rotation()) * (wp - parent_->position()), parent_->lossyScale());
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    dirty_ = false;  // force the propagation below to reach the whole subtree
    MarkDirty();
    owner_->OnParentChanged();
}

// Follows the path one level of direct children at a time, taking the first name match without
// backtracking: if two children are called A and only the second has a B, "A/B" gives null. An
// empty path also gives null.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* at = this;
    while (!nameOrPath.empty()) {
        size_t slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        nameOrPath.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// Depth first, so a match deep under the first child wins over a direct second child.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find(sib.begin(), sib.end(), this);
    sib.erase(it);
    // Clamped after the removal, so the index is the final position: in A, B, C, moving A to 1
    // leaves B, C and gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

}  // namespace rf
