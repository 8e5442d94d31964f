#pragma once
// Draws one generated shape on its object in a flat colour (rounded shapes may mix in a second colour where
// their mesh is tinted: a log's end grain). The renderer only reads it, so scenes with renderers run headless
// as well.
#include <vector>

#include "MeshKind.h"
#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;

class MeshRenderer : public Component {
  public:
    MeshKind mesh = MeshKind::Box;
    Color color = {0.8f, 0.8f, 0.8f, 1.0f};  // alpha below 1 is drawn blended
    Color color2 = Color::Clear();           // where the mesh is tinted; alpha 0: the same as `color`
    float rounding = 0;                      // rounded shapes: radius of their edges in the shape's units
    Vec3 size = Vec3::One();                 // scales the unit shape, in the object's local units
    Vec3 offset;                             // centre of the shape in the object's local space
    Vec3 rotation;                           // Euler degrees of the shape relative to its object
    bool castShadow = true;                  // into the light's shadow map (a soft blob where there is none)
    float shadowScale = 1;                   // blob radius relative to the shape's footprint
    bool highlight = false;                  // the glow that points the player at something
    float highlightStrength = 1;
    Color highlightColor = {1.0f, 0.93f, 0.55f, 1.0f};

    static void Describe(TypeBuilder<MeshRenderer>& b);

    MeshRenderer() = default;
    ~MeshRenderer() override;

    void SetHighlight(bool on) { highlight = on; }
    // Unit shape space to world space: the object's placement times the shape's own offset, turn and size.
    Mat4 MeshToWorld() const;
    // The rounding radii of a rounded shape drawn with `meshToWorld`, per axis of the unit shape in its own
    // units: `rounding` at the object's scale, at most half of each side. Zero for other shapes.
    Vec3 RoundingRadii(const Mat4& meshToWorld) const;

    void OnEnable() override;
    void OnDisable() override;

    // Every renderer that is enabled on an active object, in no particular order.
    static const std::vector<MeshRenderer*>& Enabled(Engine& engine);

  private:
    EnabledSlot _slot;
};

}  // namespace eng
