#pragma once
// Placement of a scene object relative to its parent. World values (matrix, rotation, scale) are cached and
// recomputed only after something above or at this object moved: a change marks the object and its whole
// subtree stale, and each world value is rebuilt from its parent's on the next read.
#include <cstdint>

#include "Math.h"

namespace eng {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Changed();
    }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q) {
        _localRotation = q;
        Changed();
    }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Changed();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const {
        if (!(_valid & kRotationValid)) RebuildRotation();
        return _worldRotation;
    }
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 LossyScale() const {
        if (!(_valid & kScaleValid)) RebuildScale();
        return _worldScale;
    }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    Mat4 LocalToWorld() const { return WorldMatrix(); }
    // The cached world matrix, valid until this object or one above it moves.
    const Mat4& WorldMatrix() const {
        if (!(_valid & kMatrixValid)) RebuildMatrix();
        return _world;
    }
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

    // Changes whenever the world placement may have changed (this object or one above it moved or was
    // re-parented), so readers can tell that a value they derived from it is stale.
    std::uint32_t WorldVersion() const { return _version; }

    GameObject& Owner() const { return *_owner; }

  private:
    friend class GameObject;
    friend class Scene;
    static constexpr std::uint8_t kMatrixValid = 1, kRotationValid = 2, kScaleValid = 4;

    // A local value changed or the parent did: every cached world value here and below is stale. A node whose
    // values are all stale already has a stale subtree, so the walk stops there.
    void Changed() {
        if (_valid != 0) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    void RebuildMatrix() const;
    void RebuildRotation() const;
    void RebuildScale() const;
    const Transform* ParentTransform() const;

    GameObject* _owner;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale = Vec3::One();
    mutable std::uint8_t _valid = 0;
    std::uint32_t _version = 0;
    mutable Quat _worldRotation{};
    mutable Vec3 _worldScale = Vec3::One();
    mutable Mat4 _world;
};

}  // namespace eng
