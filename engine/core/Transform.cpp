/*
 * Places objects in a tree where only local position, rotation and scale are stored; world values
 * are worked out by recursing through the parents on each call. World setters convert into the
 * parent's space, write the local field and call Changed(), which stamps the version that
 * followers compare. Links run both ways, so parent_ and the parent's children_ have to change
 * together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace peekaboo {

Vec3 Transform::position() const {
    return parent_ ? math::MultiplyPoint(parent_->localToWorldMatrix(), localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies scales axis by axis and ignores rotation, so the result is only approximate when a
// rotated child sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? math::MultiplyPoint(parent_->worldToLocalMatrix(), p) : p;
    Changed();
}

void Transform::SetRotation(const Quat& q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    Changed();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Rotate(const Vec3& euler, bool relativeToWorld) {
    Quat delta = math::Euler(euler);
    // A delta on the left turns about the world axes, one on the right about the object's own
    // axes.
    if (relativeToWorld) {
        SetRotation(delta * rotation());
    } else {
        localRotation_ = glm::normalize(localRotation_ * delta);
        Changed();
    }
}

void Transform::Translate(const Vec3& delta, bool relativeToWorld) {
    // A local delta is turned by the world rotation but not scaled, so its length counts in world
    // units.
    SetPosition(position() + (relativeToWorld ? delta : TransformDirection(delta)));
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    Vec3 dir = worldTarget - position();
    if (math::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = math::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return math::MultiplyPoint(localToWorldMatrix(), p);
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return math::MultiplyPoint(worldToLocalMatrix(), p);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    ++hierarchyChanges_;
    Changed();
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
    // Read the world pose while the old parent is still linked; after DetachFromParent these calls
    // would return the local values.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    DetachFromParent();
    ++hierarchyChanges_;
    Changed();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides out the new parent's scale: world scale 2 under a parent of scale 4 gives local
        // 0.5. A parent axis of zero gives 0 instead of a division by zero.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0);
        Changed();
    }
    owner_.OnParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::Find(std::string_view name) const {
    size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_.name == head) {
            if (slash == std::string_view::npos) return child;
            // A failed path goes on to the next child of the same name, so "a/b" finds b even if
            // only the second a has one.
            if (Transform* found = child->Find(name.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Only the order in children_ changes, not the pose, so the version is left alone.
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
}

}  // namespace peekaboo
