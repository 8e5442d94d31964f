#pragma once
// Base of everything an interface object draws: a colour and whether it catches the pointer.
#include "DrawList.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;
class FontCache;

// What a graphic needs to draw itself into the frame's list.
struct GraphicContext {
    DrawList& list;
    FontCache& fonts;
    Affine2 frameToScreen;  // the object's frame (top-left (0, 0), y down, own units) to screen pixels
    Vec2 frameSize;
};

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    static void Describe(TypeBuilder<Graphic>& b);

    Graphic() = default;

    virtual void Draw(GraphicContext& ctx) = 0;
};

}  // namespace eng
