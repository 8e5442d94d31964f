#pragma once
// A virtual camera: a view the scene's real camera can take. The enabled virtual camera on an active object
// with the highest priority is live (among equals the one enabled last); the CameraBrain drives the real
// camera from it and blends when another one takes over.
//
// With a follow target the camera centres on the target's position plus `lookOffset` and sits at
// `bodyOffset` from that point (world axes); with `aimAtTarget` it looks back along the offset, so the
// viewing angle is fixed by the offset alone. Without a target it keeps the pose its object was given.
#include <cstdint>
#include <memory>
#include <vector>

#include "CameraPose.h"
#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;

class VirtualCamera : public Component {
  public:
    int priority = 10;
    GameObject* follow = nullptr;
    Vec3 lookOffset{};
    Vec3 bodyOffset{0, 10, -10};
    bool aimAtTarget = true;
    float orthographicSize = 5;
    // Seconds for the tracked point to close most of the gap to a moving target (0: locked to it).
    float damping = 0;
    // Blend used when this camera takes the view; below 0 the brain's own blend time.
    float blendInTime = -1;

    static void Describe(TypeBuilder<VirtualCamera>& b);

    VirtualCamera() = default;
    ~VirtualCamera() override;

    // Sets the follow target (null: none). A target that is destroyed later is dropped.
    void Follow(GameObject* target);
    GameObject* FollowTarget();

    // The body offset that looks down at `pitchDegrees` below the horizon, heading `yawDegrees` about the
    // vertical axis, from `distance` away.
    static Vec3 OffsetFor(float pitchDegrees, float yawDegrees, float distance);

    // Moves the camera after its target for this frame and returns its pose. The first update after it was
    // enabled jumps straight to the target, so a camera that was off never glides in from a stale place.
    const CameraPose& UpdatePose(float dt);
    const CameraPose& Pose() const { return _pose; }

    bool IsLive() const;
    // Order of enabling: larger is more recent. Kept while the camera is disabled.
    std::uint64_t EnabledOrder() const { return _enabledOrder; }

    // The enabled virtual cameras on active objects, in no particular order.
    static const std::vector<VirtualCamera*>& Enabled(Engine& engine);
    // The one that should drive the view now, or null.
    static VirtualCamera* Highest(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

  private:
    EnabledSlot _slot;
    std::uint64_t _enabledOrder = 0;
    bool _snap = true;
    Vec3 _tracked{};
    CameraPose _pose;
    const GameObject* _followSeen = nullptr;
    std::weak_ptr<const void> _followLife;
};

}  // namespace eng
