#pragma once
// Placement arithmetic shared by the layout walk, hit tests and the rect accessors: where an interface
// object's rectangle sits inside its parent and how it maps to the screen.
#include <functional>

#include "DrawList.h"
#include "platform/core/Math.h"

namespace eng {

class Canvas;
class GameObject;
class Transform;

// What the interface is drawn for: the screen and the camera that world canvases are seen through.
struct UiView {
    Vec2 screen = {540, 960};
    // Scene point to screen pixels (top-left origin, z = depth in front of the camera); false when there is
    // no camera. World canvases are neither drawn nor hit without it.
    std::function<bool(Vec3 world, Vec3& screen)> worldToScreen;
    Quat cameraRotation;
};

// The rectangle an object lays its children out in: size in own units and the pivot its origin sits at.
struct UiFrame {
    Vec2 size;
    Vec2 pivot = {0.5f, 0.5f};
};

namespace ui {

// The outermost enabled canvas on the object or above it, or null.
Canvas* RootCanvasOf(const GameObject& object);
// Whether the object carries the root canvas of its tree (its placement belongs to the canvas).
bool IsCanvasRoot(const GameObject& object);
// The object's own layout frame, computed up the parent chain (objects without a rect share their parent's).
UiFrame FrameOf(const GameObject& object, Vec2 screen);
// The frame of the rect the object is laid out in.
UiFrame ParentFrameOf(const GameObject& object, Vec2 screen);
// The x-y part of the object's local transform (pivot-local of the child to pivot-local of the parent).
Affine2 Local2D(const Transform& t);
// From a frame's top-left, y-down coordinates to its pivot-local, y-up ones.
Affine2 FrameToPivot(const UiFrame& f);
// Canvas root's pivot-local units to screen pixels for a screen canvas.
Affine2 ScreenCanvasToScreen(const Canvas& canvas, Vec2 screen);
// Maps pivot-local units of an element (`toCanvas` gives them in the canvas root's pivot-local units) to the
// screen. World canvases go through the view's camera mapping; false when that is missing or the point lies
// behind the camera.
// `depth`, when given, receives the scene depth over the same units (z = depth.x * x + depth.y * y + depth.z;
// 0 for screen canvases).
bool ElementToScreen(const Canvas& canvas, const Affine2& toCanvas, const UiView& view, Affine2& out,
                     Vec3* depth = nullptr);
// Inverse of an affine map; false when it is degenerate.
bool Invert(const Affine2& m, Affine2& out);

}  // namespace ui
}  // namespace eng
