#include "BlobFootprint.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float kDarkness = 0.42f;  // alpha of a spot right under a shape standing on the ground
constexpr float kSpread = 1.25f;    // a spot reaches a little past the footprint, so its soft edge shows
constexpr float kGrowth = 0.15f;    // wider per unit of height: light from higher up spreads more
constexpr float kThinnest = 0.02f;  // half axis a spot keeps however thin its shape is from above
}  // namespace

bool BlobUnder(const Mat4& model, MeshKind mesh, float shadowScale, float opacity, float groundHeight,
               BlobSpot& out) {
    const float* m = model.m;
    // Half of each axis of the unit shape in the world; the unit capsule is two long along its own Y.
    const float half[3] = {0.5f, mesh == MeshKind::Capsule ? 1.0f : 0.5f, 0.5f};
    float reachY = 0, xx = 0, xz = 0, zz = 0;
    for (int c = 0; c < 3; ++c) {
        float x = m[c * 4] * half[c], y = m[c * 4 + 1] * half[c], z = m[c * 4 + 2] * half[c];
        reachY += std::fabs(y);
        // The footprint as the sum of each axis's spread on the ground: its ellipse has these second moments.
        xx += x * x;
        xz += x * z;
        zz += z * z;
    }
    float height = m[13] - reachY - groundHeight;  // of the shape's underside
    float top = m[13] + reachY - groundHeight;
    if (height < -0.05f || height > kBlobHighest || top < kBlobFlat) return false;
    float grow = kSpread * shadowScale * (1.0f + kGrowth * std::max(height, 0.0f));
    float alpha = kDarkness * (1.0f - Clamp01(height / kBlobHighest)) * opacity;
    if (grow <= 0 || alpha <= 0) return false;
    // Principal axes of the footprint: the eigenvectors of its 2x2 moment matrix.
    float mean = 0.5f * (xx + zz), diff = 0.5f * (xx - zz);
    float root = std::sqrt(diff * diff + xz * xz);
    float longest = std::sqrt(std::max(mean + root, 0.0f)) * grow;
    float shortest = std::sqrt(std::max(mean - root, 0.0f)) * grow;
    if (longest <= 0.001f) return false;
    shortest = std::max(shortest, kThinnest);
    float angle = 0.5f * std::atan2(2.0f * xz, xx - zz);
    float c = std::cos(angle), s = std::sin(angle);
    out.x = m[12];
    out.z = m[14];
    out.alpha = alpha;
    out.spare = 0;
    out.ax = c * longest;
    out.az = s * longest;
    out.bx = -s * shortest;
    out.bz = c * shortest;
    return true;
}

}  // namespace eng
