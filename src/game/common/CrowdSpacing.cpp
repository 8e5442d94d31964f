#include "common/CrowdSpacing.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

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

eng::Vec3 CrowdSpacing::Aside(const eng::GameObject& self, eng::Vec3 heading, float remaining,
                              float step) const {
    if (remaining <= kNoPushWithin || step <= 0) return {};
    float selfRadius = 0;
    for (const Member& m : _members)
        if (m.body == &self) selfRadius = m.radius;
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
    if (push == 0) return {};
    return side * (std::clamp(push, -1.0f, 1.0f) * step);
}
