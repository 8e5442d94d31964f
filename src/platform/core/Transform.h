#pragma once
// Placement of a scene object relative to its parent. World values are derived on demand.
#include "Math.h"

namespace eng {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q) { _localRotation = q; }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { _localRotation = Quat::Euler(e); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

    GameObject& Owner() const { return *_owner; }

  private:
    friend class GameObject;
    GameObject* _owner;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale = Vec3::One();
};

}  // namespace eng
