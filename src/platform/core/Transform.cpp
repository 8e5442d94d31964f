#include "Transform.h"

#include "GameObject.h"

namespace eng {

Mat4 Transform::LocalToWorld() const {
    Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
    GameObject* parent = _owner->Parent();
    return parent ? parent->transform().LocalToWorld() * local : local;
}

Vec3 Transform::Position() const {
    GameObject* parent = _owner->Parent();
    return parent ? parent->transform().TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 p) {
    GameObject* parent = _owner->Parent();
    _localPosition = parent ? parent->transform().InverseTransformPoint(p) : p;
}

Quat Transform::Rotation() const {
    GameObject* parent = _owner->Parent();
    return parent ? parent->transform().Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quat q) {
    GameObject* parent = _owner->Parent();
    _localRotation = parent ? (parent->transform().Rotation().Inverse() * q).Normalized() : q;
}

Vec3 Transform::LossyScale() const {
    GameObject* parent = _owner->Parent();
    return parent ? Scale(parent->transform().LossyScale(), _localScale) : _localScale;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 local = world;
    GameObject* parent = _owner->Parent();
    if (parent) local = parent->transform().InverseTransformPoint(world);
    Vec3 d = _localRotation.Inverse() * (local - _localPosition);
    auto safe = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safe(d.x, _localScale.x), safe(d.y, _localScale.y), safe(d.z, _localScale.z)};
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 dir = worldTarget - Position();
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

}  // namespace eng
