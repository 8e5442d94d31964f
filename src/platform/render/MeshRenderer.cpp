/*
 * Keeps enabled renderers in a per-engine list that drawing code can walk, and works out each
 * shape's world matrix and the edge radii that fit it.
 */
#include "MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& b) {
    b.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("color2", &MeshRenderer::color2)
        .Field("rounding", &MeshRenderer::rounding)
        .Field("size", &MeshRenderer::size)
        .Field("offset", &MeshRenderer::offset)
        .Field("rotation", &MeshRenderer::rotation)
        .Field("castShadow", &MeshRenderer::castShadow)
        .Field("shadowScale", &MeshRenderer::shadowScale)
        .Field("highlight", &MeshRenderer::highlight)
        .Field("highlightStrength", &MeshRenderer::highlightStrength)
        .Field("highlightColor", &MeshRenderer::highlightColor);
}

MeshRenderer::~MeshRenderer() {
    // Destroyed while still listed, the renderer would leave a dangling pointer in Enabled().
    EnabledList<MeshRenderer>::Leave(_slot);
}

Mat4 MeshRenderer::MeshToWorld() const {
    return transform().LocalToWorld() * Mat4::TRS(offset, Quat::Euler(rotation), size);
}

Vec3 MeshRenderer::RoundingRadii(const Mat4& m) const {
    if (!IsRounded(mesh) || rounding <= 0) return {};
    // A column's length is that unit axis's world length, so rotation drops out and so does the
    // sign of a mirrored size.
    auto axis = [&m](int c) { return Vec3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}.Length(); };
    const float world[3] = {axis(0), axis(1), axis(2)};
    const float own[3] = {size.x, size.y, size.z};
    float r[3];
    for (int k = 0; k < 3; ++k) {
        // A flattened axis gets no rounding, which avoids dividing by zero below.
        if (world[k] <= 1e-6f || std::fabs(own[k]) <= 1e-6f) {
            r[k] = 0;
            continue;
        }
        float objectScale = world[k] / std::fabs(own[k]);
        // With size 2, object scale 3 and rounding 0.25, the side is 6 and the radius 0.75 / 6 =
        // 0.125; rounding 1.5 is capped at 3 / 6 = 0.5.
        r[k] = std::min(rounding * objectScale, 0.5f * world[k]) / world[k];
    }
    return {r[0], r[1], r[2]};
}

void MeshRenderer::OnEnable() {
    EnabledList<MeshRenderer>::Join(*this, _slot);
}

void MeshRenderer::OnDisable() {
    EnabledList<MeshRenderer>::Leave(_slot);
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled(Engine& engine) {
    return EnabledList<MeshRenderer>::Of(engine).Items();
}

}  // namespace eng
