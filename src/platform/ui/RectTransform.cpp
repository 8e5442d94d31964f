/*
 * Works out where a rect sits from its parent's size and pivot, and keeps the transform and the
 * anchored position in step. Both the layout walk and the accessors end in SyncUnderRoot, which
 * first takes in any move made from outside and then writes the position back. It can tell such
 * moves only because each sync remembers the position, reference and parent it used.
 */
#include "RectTransform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Canvas.h"
#include "LayoutTree.h"
#include "UiLayout.h"
#include "UiSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void RectTransform::Describe(TypeBuilder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

// Uses only the counter stored by an earlier report, so a rect that never reported counts nothing
// here.
RectTransform::~RectTransform() {
    if (_changes) ++_changes->count;
}

void RectTransform::ReportChange() {
    if (!_changes)
        if (Engine* e = engine()) _changes = &e->Service<UiChanges>();
    if (_changes) ++_changes->count;
}

void RectTransform::OnEnable() {
    ReportChange();
}

void RectTransform::OnDisable() {
    ReportChange();
}

Vec2 RectTransform::SizeFor(Vec2 parentSize) const {
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

// For a 200 by 100 parent with pivot (0.5, 0.5), anchors both at (0, 0) give (-100, -50); anchors
// from (0, 0) to (1, 1) with a centred pivot give (0, 0).
Vec2 RectTransform::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
    Vec2 parentMin = {-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    Vec2 lo = {parentMin.x + anchorMin.x * parentSize.x, parentMin.y + anchorMin.y * parentSize.y};
    Vec2 hi = {parentMin.x + anchorMax.x * parentSize.x, parentMin.y + anchorMax.y * parentSize.y};
    return {Lerp(lo.x, hi.x, pivot.x), Lerp(lo.y, hi.y, pivot.y)};
}

void RectTransform::Sync(Vec2 parentSize, Vec2 parentPivot) {
    if (ui::IsCanvasRoot(gameObject())) return;
    SyncUnderRoot(parentSize, parentPivot);
}

bool RectTransform::SyncUnderRoot(Vec2 parentSize, Vec2 parentPivot) {
    Transform& t = transform();
    Vec3 local = t.LocalPosition();
    Vec2 ref = AnchorReference(parentSize, parentPivot);
    const void* parent = gameObject().Parent();
    // On the first sync the stored anchored position wins and the transform's x and y are
    // overwritten.
    bool changed = !_synced;
    if (_synced) {
        Vec2 now = {local.x, local.y};
        if (parent != _lastParent) {
            _anchoredPosition = now - ref;  // re-parented: where it now sits is what counts
            changed = true;
        } else if (!(now == _lastLocal)) {
            // Measured from the old reference, so a parent resized meanwhile is not mistaken for a
            // move. With reference 0 and position 10, a move to 15 stores 15; if the reference is
            // now 50, the rect lands at 65.
            _anchoredPosition = now - _lastReference;  // moved by someone else since the last sync
            changed = true;
        }
    }
    Vec2 placed = ref + _anchoredPosition;
    // Rewriting an unchanged position would mark everything below as moved, every frame.
    if (std::memcmp(&placed.x, &local.x, sizeof(float)) != 0 ||
        std::memcmp(&placed.y, &local.y, sizeof(float)) != 0) {
        t.SetLocalPosition({placed.x, placed.y, local.z});
        changed = true;
    }
    _synced = true;
    // Remembering our own write keeps the next sync from reading it as an outside move.
    _lastLocal = placed;
    _lastReference = ref;
    _lastParent = parent;
    return changed;
}

void RectTransform::SyncWithParent() {
    Vec2 screen = UiSystem::ScreenSizeFor(*this);
    if (Canvas* root = ui::RootCanvasOf(gameObject())) root->PlaceRoot(screen);
    UiFrame parent = ui::ParentFrameOf(gameObject(), screen);
    Sync(parent.size, parent.pivot);
}

Vec2 RectTransform::AnchoredPosition() {
    SyncWithParent();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // This first sync also refreshes the remembered position, so the second one does not overwrite
    // p with an outside move.
    SyncWithParent();  // takes in any move made since the last sync before replacing it
    _anchoredPosition = p;
    SyncWithParent();
}

Vec2 RectTransform::Size() const {
    return ui::FrameOf(gameObject(), UiSystem::ScreenSizeFor(*this)).size;
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 parent = ui::ParentFrameOf(gameObject(), UiSystem::ScreenSizeFor(*this)).size;
    // Inverse of SizeFor: a width of 150 in a 200 wide parent with anchors 0 to 1 stores -50.
    sizeDelta = {size.x - parent.x * (anchorMax.x - anchorMin.x),
                 size.y - parent.y * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::LocalRect() const {
    Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Canvas* RectTransform::RootCanvas() const {
    return ui::RootCanvasOf(gameObject());
}

bool RectTransform::FrameToScreen(Affine2& out) const {
    UiSystem* ui = UiSystem::Of(engine());
    UiView fallback;
    fallback.screen = UiSystem::ScreenSizeFor(*this);
    return UiSystem::FrameToScreenOf(gameObject(), ui ? ui->View() : fallback, out);
}

Rect RectTransform::ScreenRect() const {
    Affine2 m;
    if (!FrameToScreen(m)) return {};
    Vec2 s = Size();
    // All four corners are mapped because a turned rect can have any of them outermost.
    Vec2 p[4] = {m.Apply({0, 0}), m.Apply({s.x, 0}), m.Apply({0, s.y}), m.Apply({s.x, s.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
