#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/MathUtil.h"

namespace peekaboo {

class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent. World values are
// computed through the parent chain on demand, so a moved parent moves its children at once.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner), version_(++poseChanges_) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return owner_; }

    // Local space.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        Changed();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Changed();
    }
    Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) {
        localRotation_ = math::Euler(e);
        Changed();
    }

    // World space.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }

    // Turns by Euler angles (degrees) in local space (relativeToWorld false) or world space.
    void Rotate(const Vec3& euler, bool relativeToWorld = false);
    void Translate(const Vec3& delta, bool relativeToWorld = false);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = math::kUp);

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }

    // Hierarchy. SetParent keeps the world pose unless worldPositionStays is false.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    size_t childCount() const { return children_.size(); }
    Transform& GetChild(size_t index) const { return *children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view name) const;  // direct children; "a/b" walks a path
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Counts every change of parent anywhere, so that whoever caches something found up a parent
    // chain knows when to look again.
    static std::uint64_t hierarchyChanges() { return hierarchyChanges_; }
    // Counts every change of any transform's local pose or parent; `version()` is the count when
    // this one last changed. Whoever follows a transform compares these instead of poses.
    static std::uint64_t poseChanges() { return poseChanges_; }
    std::uint64_t version() const { return version_; }

  private:
    friend class SceneObject;
    void Changed() { version_ = ++poseChanges_; }
    friend class World;
    void DetachFromParent();

    SceneObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t version_ = 0;
    static inline std::uint64_t hierarchyChanges_ = 0;
    static inline std::uint64_t poseChanges_ = 0;
};

}  // namespace peekaboo
