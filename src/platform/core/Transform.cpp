/*
 * Composes an object's world placement from its own local values and its parent's cached world
 * values, and turns world-space requests back into local ones. Reads bring stale ancestors up to
 * date on the way. The world setters convert through the parent and end in the local setters,
 * which mark the subtree stale.
 */
#include "Transform.h"

#include "GameObject.h"

namespace eng {

const Transform* Transform::ParentTransform() const {
    GameObject* parent = _owner->Parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::MarkSubtreeStale() {
    _valid = 0;
    ++_version;
    for (const auto& child : _owner->Children()) child->transform().Changed();
}

// Each world value is composed from the parent's cached one exactly as a walk up the chain would compose it,
// so cached and uncached placements agree to the bit.
void Transform::RebuildMatrix() const {
    Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
    const Transform* parent = ParentTransform();
    // Asking the parent first rebuilds its stale matrix, and so on up the chain, so a bit set here
    // means the same bit is set on the parent. Changed relies on that when it stops at a fully
    // stale node.
    _world = parent ? parent->WorldMatrix() * local : local;
    _valid |= kMatrixValid;
}

void Transform::RebuildRotation() const {
    const Transform* parent = ParentTransform();
    _worldRotation = parent ? parent->Rotation() * _localRotation : _localRotation;
    _valid |= kRotationValid;
}

void Transform::RebuildScale() const {
    const Transform* parent = ParentTransform();
    _worldScale = parent ? Scale(parent->LossyScale(), _localScale) : _localScale;
    _valid |= kScaleValid;
}

Vec3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->WorldMatrix().MultiplyPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 p) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? (parent->Rotation().Inverse() * q).Normalized() : q);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* parent = ParentTransform();
    Vec3 local = parent ? parent->InverseTransformPoint(world) : world;
    Vec3 d = _localRotation.Inverse() * (local - _localPosition);
    // A zero scale has no inverse, so that axis yields 0 instead of infinity or NaN. Without
    // rotation, scale 2 and position 1 turn a parent-space 5 into (5 - 1) / 2 = 2.
    auto safe = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safe(d.x, _localScale.x), safe(d.y, _localScale.y), safe(d.z, _localScale.z)};
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 dir = worldTarget - Position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation stays
    // as it was.
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

}  // namespace eng
