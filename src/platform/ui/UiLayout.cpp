/*
 * Works out the size and pivot of an object's frame by recursing up its parents, and builds the
 * affine maps that carry frame coordinates to the screen. The recursion ends at the root canvas,
 * which takes its size from the screen, or at an object with no parent.
 */
#include "UiLayout.h"

#include "Canvas.h"
#include "RectTransform.h"
#include "platform/core/GameObject.h"

namespace eng::ui {

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    // Later matches overwrite earlier ones, so the outermost enabled canvas wins.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

bool IsCanvasRoot(const GameObject& object) {
    auto* c = object.GetComponent<Canvas>();
    if (!c || !c->Enabled()) return false;
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
        if (auto* above = o->GetComponent<Canvas>(); above && above->Enabled()) return false;
    return true;
}

UiFrame ParentFrameOf(const GameObject& object, Vec2 screen) {
    const GameObject* parent = object.Parent();
    // Without a parent there is nothing to measure against, so the size is zero.
    return parent ? FrameOf(*parent, screen) : UiFrame{{0, 0}, {0.5f, 0.5f}};
}

UiFrame FrameOf(const GameObject& object, Vec2 screen) {
    auto* rt = object.GetComponent<RectTransform>();
    if (IsCanvasRoot(object)) {
        auto* canvas = object.GetComponent<Canvas>();
        UiFrame f;
        f.size = canvas->SizeFor(screen);
        // A screen canvas keeps the centre pivot, which ScreenCanvasToScreen relies on when it
        // puts the origin at mid-screen.
        if (!canvas->IsScreenSpace() && rt) f.pivot = rt->pivot;
        return f;
    }
    UiFrame parent = ParentFrameOf(object, screen);
    if (!rt) return parent;
    return {rt->SizeFor(parent.size), rt->pivot};
}

Affine2 Local2D(const Transform& t) {
    Mat4 m = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
}

Affine2 FrameToPivot(const UiFrame& f) {
    // Frame (fx, fy) with y down from the top-left corner -> (x0 + fx, top - fy) around the pivot.
    float x0 = -f.pivot.x * f.size.x;
    // A 200 by 100 frame with a centred pivot maps (0, 0) to (-100, 50) and (200, 100) to (100,
    // -50).
    float top = (1 - f.pivot.y) * f.size.y;
    return {1, 0, 0, -1, x0, top};
}

Affine2 ScreenCanvasToScreen(const Canvas& canvas, Vec2 screen) {
    float s = canvas.ScaleFactorFor(screen);
    return {s, 0, 0, -s, screen.x * 0.5f, screen.y * 0.5f};
}

bool ElementToScreen(const Canvas& canvas, const Affine2& toCanvas, const UiView& view, Affine2& out,
                     Vec3* depth) {
    if (canvas.IsScreenSpace()) {
        out = ScreenCanvasToScreen(canvas, view.screen) * toCanvas;
        if (depth) *depth = {};
        return true;
    }
    if (!view.worldToScreen) return false;
    Mat4 root = canvas.transform().LocalToWorld();
    Vec3 s[3];
    // The images of the origin and the two unit points fix an affine map: the differences give its
    // columns and the origin its translation.
    const Vec2 local[3] = {{0, 0}, {1, 0}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        Vec2 c = toCanvas.Apply(local[i]);
        // Depth is read only after the mapping succeeds, and on failure out and depth stay
        // untouched.
        if (!view.worldToScreen(root.MultiplyPoint({c.x, c.y, 0}), s[i]) || s[i].z <= 0) return false;
    }
    out = {s[1].x - s[0].x, s[1].y - s[0].y, s[2].x - s[0].x, s[2].y - s[0].y, s[0].x, s[0].y};
    if (depth) *depth = {s[1].z - s[0].z, s[2].z - s[0].z, s[0].z};
    return true;
}

bool Invert(const Affine2& m, Affine2& out) {
    float det = m.a * m.d - m.b * m.c;
    // A map flattened to a line or point has no inverse; out is left as it was. It must not be the
    // same object as m, whose fields are still read after out.a is written.
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1 / det;
    out.a = m.d * inv;
    out.b = -m.b * inv;
    out.c = -m.c * inv;
    out.d = m.a * inv;
    out.tx = -(out.a * m.tx + out.c * m.ty);
    out.ty = -(out.b * m.tx + out.d * m.ty);
    return true;
}

}  // namespace eng::ui
