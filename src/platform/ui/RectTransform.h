#pragma once
// The layout rectangle of an interface object, placed relative to its parent's rectangle.
//
// Units are canvas units, x to the right and y UP, as interface layouts are usually written: anchor (0, 0) is
// the parent's bottom-left corner, (1, 1) its top-right; pivot (0.5, 0.5) is the centre. The rectangle's size
// is the anchors' span of the parent's size plus `sizeDelta`; `anchoredPosition` is the pivot's offset from
// the anchor point (the anchors' span interpolated at the pivot).
//
// The object's Transform stays the one truth for placement: its local position is the pivot in the parent's
// rect space (origin at the parent's pivot), its local scale and rotation scale and turn the rectangle about
// the pivot. The anchored position is kept in step with it both ways: setting the anchored position moves the
// transform, and moving the transform (tweens, SetPosition, re-parenting) changes the anchored position that
// is kept when the parent's size changes. The root of a canvas is placed by its canvas, not by this.
#include "DrawList.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;
class Canvas;
struct UiChanges;

class RectTransform : public Component {
  public:
    Vec2 anchorMin = {0.5f, 0.5f};
    Vec2 anchorMax = {0.5f, 0.5f};
    Vec2 pivot = {0.5f, 0.5f};
    Vec2 sizeDelta = {100, 100};

    static void Describe(TypeBuilder<RectTransform>& b);

    RectTransform() = default;
    ~RectTransform() override;

    // Rects coming, going, shown and hidden are what changes the interface's layout trees: they report it.
    void OnEnable() override;
    void OnDisable() override;

    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 p);
    // Size of the rectangle in its own units.
    Vec2 Size() const;
    // The size it gets inside a parent rect of `parentSize`.
    Vec2 SizeFor(Vec2 parentSize) const;
    // Sets sizeDelta so the rectangle gets this size under the current anchors.
    void SetSize(Vec2 size);
    // In own units, origin at the pivot, y up.
    Rect LocalRect() const;
    // The canvas this object is drawn on (the outermost one above it), or null.
    Canvas* RootCanvas() const;
    // Axis-aligned bounds on screen, in pixels from the top-left corner (empty when not on a canvas).
    Rect ScreenRect() const;
    // Maps the rectangle's frame (top-left corner (0, 0), y down, own units) to screen pixels.
    bool FrameToScreen(Affine2& out) const;

    // Brings the transform in step with the anchored position for a parent rect of `parentSize` with its
    // origin at `parentPivot` (called by the layout walk and by the accessors above).
    void Sync(Vec2 parentSize, Vec2 parentPivot);

  private:
    friend class UiSystem;
    friend class LayoutTree;
    // Sync for an object the layout walk reached below its canvas root; true when it changed the transform
    // or the anchored position.
    bool SyncUnderRoot(Vec2 parentSize, Vec2 parentPivot);
    void SyncWithParent();
    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;

    Vec2 _anchoredPosition = {0, 0};
    // What the last sync wrote, to tell when something else moved the transform.
    bool _synced = false;
    Vec2 _lastLocal;
    Vec2 _lastReference;
    const void* _lastParent = nullptr;
    void ReportChange();
    UiChanges* _changes = nullptr;  // the engine's count, once this rect was enabled in it
};

}  // namespace eng
