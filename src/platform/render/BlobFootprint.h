#pragma once
// The soft spot that stands in for a shape's shadow where there is no shadow map: an ellipse on the ground
// under the shape that follows its footprint (a long rail gets a long thin spot, not a circle its length
// across), growing and fading as the shape rises. Worked out on the CPU, drawn by the renderer's blob pass.
#include "MeshKind.h"
#include "platform/core/Math.h"

namespace eng {

struct BlobSpot {
    float x = 0, z = 0;    // centre on the ground
    float alpha = 0;       // darkness in the middle
    float spare = 0;       // keeps the two halves of the spot four floats each for the GPU
    float ax = 0, az = 0;  // the ellipse's long half axis on the ground
    float bx = 0, bz = 0;  // and its short one
};

// Shapes higher than this above the ground throw no spot; below it the spot fades with height.
constexpr float kBlobHighest = 6;
// A shape whose top is lower than this above the ground lies on it and throws no spot worth the fill.
constexpr float kBlobFlat = 0.15f;

// The spot under a unit `mesh` drawn with `model` (its mesh-to-world matrix), `shadowScale` times its
// footprint, as dark as `opacity` lets it be. False when the shape throws none.
bool BlobUnder(const Mat4& model, MeshKind mesh, float shadowScale, float opacity, float groundHeight,
               BlobSpot& out);

}  // namespace eng
