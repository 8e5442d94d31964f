#pragma once
// A coloured rectangle or vector icon, optionally filled in part (progress bars, radial timers) or drawn
// as a frame around a clear middle.
#include "Graphic.h"

namespace eng {

class Image : public Graphic {
  public:
    SpriteId sprite = SpriteId::None;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;  // see FillOrigin and the constants in DrawList.h
    bool fillClockwise = true;
    // Width of a frame drawn inside the edge, leaving the middle clear; 0 draws the whole shape. Own units.
    float frameBorder = 0;
    // Corner radius of a plain or rounded rectangle, own units.
    float cornerRadius = 0;
    // Icons keep their square shape, centred in the rectangle.
    bool preserveAspect = false;

    static void Describe(TypeBuilder<Image>& b);

    Image() = default;

    void Draw(GraphicContext& ctx) override;
};

}  // namespace eng
