#pragma once
// Draws one generated shape on its object in a flat colour. The renderer only reads it, so scenes with
// renderers run headless as well.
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
    Vec3 size = Vec3::One();                 // scales the unit shape, in the object's local units
    Vec3 offset;                             // centre of the shape in the object's local space
    Vec3 rotation;                           // Euler degrees of the shape relative to its object
    bool castShadow = true;                  // a soft blob on the ground under the shape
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

    void OnEnable() override;
    void OnDisable() override;

    // Every renderer that is enabled on an active object, in no particular order.
    static const std::vector<MeshRenderer*>& Enabled(Engine& engine);

  private:
    EnabledSlot _slot;
};

}  // namespace eng
