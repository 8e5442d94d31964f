#pragma once
// The vector icons: each SpriteId is a short list of parts (rounded boxes and convex polygons with their own
// colours) laid out in a unit square, y down. Drawing an icon expands its parts into draw commands inside a
// box of the element's frame, every part tinted by the element's colour.
#include <vector>

#include "DrawList.h"

namespace eng {

struct SpritePart {
    enum class Kind { Box, Polygon };
    Kind kind = Kind::Box;
    Rect box;                  // Box: unit square coordinates
    float radius = 0;          // Box: fraction of the icon's smaller side (clamped by the renderer)
    float border = 0;          // Box: fraction of the icon's smaller side; 0 = solid
    std::vector<Vec2> points;  // Polygon: convex, or star-shaped around the first point; drawn as a fan
    Color color = Color::White();
};

class SpriteShapes {
  public:
    static const std::vector<SpritePart>& Parts(SpriteId id);
    // Appends the icon's commands: `base` carries the frame mapping, fill and tint; `box` is where the unit
    // square lands in frame units.
    static void Draw(SpriteId id, DrawList& list, const DrawCmd& base, Rect box);
};

}  // namespace eng
