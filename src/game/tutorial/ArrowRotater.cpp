/*
 * Every late update places this object at _target plus offset and turns the pointer toward
 * lookTarget, or hides the pointer when the two are close.
 */
#include "tutorial/ArrowRotater.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void ArrowRotater::LateUpdate(float /*dt*/) {
    if (!_target || !lookTarget || !pointer) return;
    const eng::Vec3 from = _target->transform().Position();
    const eng::Vec3 to = lookTarget->transform().Position();
    const eng::Vec3 apart = to - from;
    // This distance includes height, unlike the turn below: 3 across and 4 up is exactly 5, which
    // still shows the pointer.
    if (std::sqrt(apart.x * apart.x + apart.y * apart.y + apart.z * apart.z) < kHideDistance) {
        if (pointer->ActiveSelf()) pointer->SetActive(false);
        return;
    }
    if (!pointer->ActiveSelf()) pointer->SetActive(true);
    transform().SetPosition(from + offset);
    // Only the turn about the vertical axis: the pointer lies flat whatever the heights.
    const eng::Vec3 at = pointer->transform().Position();
    const eng::Vec3 flat{to.x - at.x, 0, to.z - at.z};
    // With the target straight above or below there is no direction to face, so the last rotation
    // stays.
    if (flat.x * flat.x + flat.z * flat.z > 1e-8f)
        pointer->transform().SetRotation(eng::Quat::LookRotation(flat));
}
