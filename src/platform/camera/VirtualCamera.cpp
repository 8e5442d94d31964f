#include "VirtualCamera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& b) {
    b.Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookOffset", &VirtualCamera::lookOffset)
        .Field("bodyOffset", &VirtualCamera::bodyOffset)
        .Field("aimAtTarget", &VirtualCamera::aimAtTarget)
        .Field("orthographicSize", &VirtualCamera::orthographicSize)
        .Range(0.01, 100000)
        .Field("damping", &VirtualCamera::damping)
        .AtLeast(0)
        .Field("blendInTime", &VirtualCamera::blendInTime)
        .Range(0, 3600);
}

VirtualCamera::~VirtualCamera() {
    EnabledList<VirtualCamera>::Leave(_slot);
}

void VirtualCamera::OnEnable() {
    _enabledOrder = EnabledList<VirtualCamera>::Join(*this, _slot);
    _snap = true;
}

void VirtualCamera::OnDisable() {
    EnabledList<VirtualCamera>::Leave(_slot);
}

bool VirtualCamera::IsLive() const {
    return _slot.index >= 0;
}

const std::vector<VirtualCamera*>& VirtualCamera::Enabled(Engine& engine) {
    return EnabledList<VirtualCamera>::Of(engine).Items();
}

VirtualCamera* VirtualCamera::Highest(Engine& engine) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : EnabledList<VirtualCamera>::Of(engine).Items()) {
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->_enabledOrder > best->_enabledOrder))
            best = c;
    }
    return best;
}

void VirtualCamera::Follow(GameObject* target) {
    // Taking a target after having none jumps to it; changing targets glides with the damping.
    if (!_followSeen) _snap = true;
    follow = target;
    _followSeen = target;
    _followLife = target ? target->LifeToken() : std::weak_ptr<const void>{};
}

GameObject* VirtualCamera::FollowTarget() {
    // Content and copies write `follow` directly: take its life token the first time it is seen. Destroys
    // happen at the end of a frame, after the brain has looked, so a new target is alive when first seen.
    if (follow != _followSeen) Follow(follow);
    if (follow && _followLife.expired()) Follow(nullptr);
    return follow;
}

Vec3 VirtualCamera::OffsetFor(float pitchDegrees, float yawDegrees, float distance) {
    Vec3 forward = Quat::Euler({pitchDegrees, yawDegrees, 0}) * Vec3::Forward();
    return forward * -distance;
}

const CameraPose& VirtualCamera::UpdatePose(float dt) {
    Transform& t = transform();
    if (GameObject* target = FollowTarget()) {
        Vec3 aim = target->transform().Position() + lookOffset;
        if (_snap || damping <= 0)
            _tracked = aim;
        else if (dt > 0)
            _tracked = Lerp(_tracked, aim, 1.0f - std::exp(-dt / damping));
        t.SetPosition(_tracked + bodyOffset);
        if (aimAtTarget && bodyOffset.SqrLength() > 1e-12f) t.SetRotation(Quat::LookRotation(-bodyOffset));
    }
    _snap = false;
    _pose = {t.Position(), t.Rotation(), orthographicSize};
    return _pose;
}

}  // namespace eng
