#include "common/CrowdSpacing.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavWorld.h"

CrowdSpacing& CrowdSpacing::Of(eng::Engine& engine) {
    return engine.Service<CrowdSpacing>();
}

void CrowdSpacing::Join(const eng::GameObject& body, float radius) {
    std::erase_if(_members, [](const Member& m) { return m.life.expired(); });
    for (Member& m : _members)
        if (m.body == &body) {
            m.radius = radius;
            return;
        }
    _members.push_back({&body, body.LifeToken(), radius});
}

void CrowdSpacing::Leave(const eng::GameObject& body) {
    std::erase_if(_members, [&body](const Member& m) { return m.body == &body || m.life.expired(); });
}

eng::Vec3 CrowdSpacing::Aside(const eng::GameObject& self, eng::Vec3 forward, float remaining, float step) {
    Member* me = nullptr;
    for (Member& m : _members)
        if (m.body == &self) me = &m;
    if (remaining <= kNoPushWithin || step <= 0) {
        // The last stretch is the walk's own, off the mesh or not; the next walk starts on its way.
        if (me) me->displaced = false;
        return {};
    }
    const float length = forward.Length();
    if (length <= 0) return {};
    const eng::Vec3 heading = forward / length;
    const float selfRadius = me ? me->radius : 0;
    const eng::Vec3 at = self.transform().Position();
    // The ground-plane side to the walker's right.
    const eng::Vec3 side{heading.z, 0, -heading.x};
    float push = 0;
    for (const Member& m : _members) {
        if (m.body == &self || m.life.expired() || !m.body->ActiveInHierarchy()) continue;
        eng::Vec3 d = m.body->transform().Position() - at;
        d.y = 0;
        const float reach = selfRadius + m.radius;
        const float distance = d.Length();
        const float range = reach * kRangeOfReach;
        if (distance >= range) continue;
        // Only those ahead (or level) are in the way; someone behind is left behind anyway.
        const float ahead = eng::Dot(d, heading);
        if (ahead < -reach * 0.5f) continue;
        // Stronger the closer it is, full well before touching; away from its side, and to the right when it
        // is dead ahead.
        const float weight = std::min(1.0f, 1.5f * (1 - distance / range));
        const float across = eng::Dot(d, side);
        push += across > 0 ? -weight : weight;
    }
    const eng::Vec3 aside = push == 0 ? eng::Vec3{} : side * (std::clamp(push, -1.0f, 1.0f) * step);
    // A walker on its way keeps to the mesh by itself: only one that was stepped aside, and so may be heading
    // for its next corner across a machine's edge, is looked at on the mesh.
    if (push == 0 && !(me && me->displaced)) return {};
    if (me) me->displaced = true;
    const eng::Vec3 spot = at + forward + aside;
    eng::Vec3 nearest;
    // The walker stood on the mesh a frame ago, so the mesh lies within this frame's step of the spot.
    const float reachOfMesh = length + aside.Length() + kOnMesh;
    if (!eng::NavWorld::Of(*_engine).SamplePosition(spot, reachOfMesh, nearest)) return aside;
    eng::Vec3 back{nearest.x - spot.x, 0, nearest.z - spot.z};
    // On the mesh: the step aside as it is. Off it: slid back to the mesh's edge, along which it walks on.
    if (back.Length() <= kOnMesh) return aside;
    return aside + back;
}
