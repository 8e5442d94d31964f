/*
 * Turns an image's settings into draw commands. Draw fills one DrawCmd with the frame, colour and
 * fill, then either queues it as a single rectangle or hands it as a template to
 * SpriteShapes::Draw, which adds the icon's parts to the same list.
 */
#include "Image.h"

#include <algorithm>

#include "SpriteShapes.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void Image::Describe(TypeBuilder<Image>& b) {
    b.Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Range(0, 1)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("frameBorder", &Image::frameBorder)
        .Field("cornerRadius", &Image::cornerRadius)
        .AtLeast(0)
        .Field("preserveAspect", &Image::preserveAspect);
}

void Image::Draw(GraphicContext& ctx) {
    if (color.a <= 0) return;
    Vec2 size = ctx.frameSize;
    if (size.x <= 0 || size.y <= 0) return;
    DrawCmd cmd;
    cmd.toScreen = ctx.frameToScreen;
    cmd.frameSize = size;
    cmd.color = color;
    if (fillMethod != FillMethod::None) {
        cmd.fill = {fillMethod, Clamp01(fillAmount), fillOrigin, fillClockwise};
        // The clamped amount is tested, so -0.2 queues nothing and 1.4 counts as 1.
        if (cmd.fill.amount <= 0) return;
    }
    if (sprite == SpriteId::None || sprite == SpriteId::RoundedRectangle) {
        cmd.kind = DrawKind::Shape;
        cmd.shape = {0, 0, size.x, size.y};
        float radius = cornerRadius;
        // With no radius set, a 100 by 40 rectangle gets 0.2 * 40 = 8 units.
        if (sprite == SpriteId::RoundedRectangle && radius <= 0) radius = 0.2f * std::min(size.x, size.y);
        cmd.cornerRadius = radius;
        cmd.border = std::max(0.0f, frameBorder);
        ctx.list.commands.push_back(cmd);
        return;
    }
    Rect box = {0, 0, size.x, size.y};
    if (preserveAspect) {
        float side = std::min(size.x, size.y);
        // A 100 by 40 frame gives a 40 by 40 box at (30, 0).
        box = {(size.x - side) * 0.5f, (size.y - side) * 0.5f, side, side};
    }
    SpriteShapes::Draw(sprite, ctx.list, cmd, box);
}

}  // namespace eng
