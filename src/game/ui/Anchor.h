#pragma once
// Where a world-space panel sits over an object: an offset from its position, a turn and a scale, set by the
// designer on the object (WorldSpacePanelOffset).
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

struct Anchor {
    eng::Vec3 Scale{1, 1, 1};
    eng::Vec3 EulerAngles{0, 0, 0};
    eng::Vec3 Position{0, 0, 0};

    static void Describe(eng::TypeBuilder<Anchor>& b) {
        b.Field("Scale", &Anchor::Scale)
            .Field("EulerAngles", &Anchor::EulerAngles)
            .Field("Position", &Anchor::Position);
    }
};
