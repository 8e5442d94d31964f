/*
 * Places the engine's enabled canvases, draws them into a draw list and sends pointer events to
 * their buttons. Drawing and hit testing take one path: PlaceRoots refreshes the view, finds the
 * root canvases and sorts them, then WalkCanvas goes down each one and hands a Placement per
 * object to a visitor. Layout takes a shorter path, with no sorting and no visitor, and leaves the
 * placing to layout trees. Pointer events pass from the engine's input through RoutePointers to
 * RouteEvent, which raycasts and keeps hover, press and capture per pointer. The _routing flag
 * lets button handlers ask about capture in the middle of a pass. Two phase hooks drive this every
 * frame and hold `this`, so they must be removed before the system goes.
 */
#include "UiSystem.h"

#include <algorithm>

#include "Button.h"
#include "Canvas.h"
#include "FontCache.h"
#include "Graphic.h"
#include "RectTransform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {
namespace {
// The nearest enabled button on the object or above it, up to the canvas root.
Button* HandlerOf(GameObject& object, const GameObject& root) {
    // A disabled button is passed over and the search goes on above it. One that is enabled but
    // not interactable is returned, and the caller decides what that means. The root is tested too
    // before the loop stops at it.
    for (GameObject* o = &object; o; o = o->Parent()) {
        if (auto* b = o->GetComponent<Button>(); b && b->Enabled()) return b;
        if (o == &root) break;
    }
    return nullptr;
}
}  // namespace

// The handle on the engine's life is taken along with the pointer because the destructor needs it
// to tell whether the pointer may still be followed.
UiSystem::UiSystem(Engine& engine) : _engine(&engine), _engineLife(engine.Life()) {
    _pointers.reserve(8);
    _changes = &engine.Service<UiChanges>();
    // Room made before play for the canvases a scene shows over time (price pads, order panels, signs
    // come and go), so their coming costs no allocation in the middle of play.
    constexpr std::size_t kCanvases = 48, kRectsPerCanvas = 48;
    _canvases.reserve(kCanvases);
    _sortScratch.reserve(kCanvases);
    _canvasObjects.reserve(kCanvases);
    _seenCanvases.reserve(kCanvases);
    // Twelve entries a canvas cover its ancestors and the null that ends them, so up to eleven
    // levels above each one fit before the vector has to grow.
    _seenAbove.reserve(kCanvases * 12);
    _underCanvas.reserve(kCanvases);
    _treeOf.reserve(kCanvases);
    _treeKept.reserve(kCanvases);
    _roots.reserve(kCanvases);
    _trees.reserve(kCanvases);
    for (std::size_t i = 0; i < kCanvases; ++i)
        _trees.push_back(std::make_unique<LayoutTree>(kRectsPerCanvas));
    engine.LendService<UiSystem>(*this);
    _inputHook = engine.AddPhaseHook(Engine::Phase::Input, [this](float) { RoutePointers(); });
    _renderHook = engine.AddPhaseHook(Engine::Phase::Render, [this](float) {
        RoutePointers();
        if (_buildEveryFrame)
            GetDrawList();
        else
            Layout();
    });
}

UiSystem::~UiSystem() {
    // With the engine already gone _engine dangles, so hooks and service are withdrawn only while
    // its life handle holds.
    if (!_engineLife.expired()) {
        _engine->RemovePhaseHook(_inputHook);
        _engine->RemovePhaseHook(_renderHook);
        _engine->WithdrawService<UiSystem>(*this);
    }
}

UiSystem* UiSystem::Of(const Engine* engine) {
    return engine ? engine->FindService<UiSystem>() : nullptr;
}

// ---------------------------------------------------------------- view

void UiSystem::SetScreenSize(Vec2 size) {
    _screenSize = size;
}

void UiSystem::SetScreenSizeSource(std::function<Vec2()> source) {
    _screenSource = std::move(source);
}

void UiSystem::SetCamera(std::function<bool(Vec3, Vec3&)> worldToScreen, std::function<Quat()> rotation) {
    _view.worldToScreen = std::move(worldToScreen);
    _cameraRotation = std::move(rotation);
}

void UiSystem::RefreshView() {
    Vec2 s = _screenSource ? _screenSource() : _screenSize;
    // At least one pixel each way, so no size of zero or below reaches the layout: a source that
    // reports 0 x 0 gives 1 x 1.
    _view.screen = {std::max(1.0f, s.x), std::max(1.0f, s.y)};
    _view.cameraRotation = _cameraRotation ? _cameraRotation() : Quat::Identity();
}

// Asks the screen source and the camera again on each call. The reference is to the member itself,
// so later refreshes change what the caller sees through it.
const UiView& UiSystem::View() {
    RefreshView();
    return _view;
}

Vec2 UiSystem::ScreenSizeFor(const Component& component) {
    UiSystem* ui = Of(component.engine());
    // The fallback equals the initial _screenSize, so a component without an interface system sees
    // the same size as one whose system was never given any.
    return ui ? ui->View().screen : Vec2{540, 960};
}

bool UiSystem::WorldToScreen(Vec3 world, Vec3& screen) {
    // Uses the camera function as it stands, without refreshing the view; with no camera set the
    // answer is false.
    return _view.worldToScreen && _view.worldToScreen(world, screen);
}

long UiSystem::Frame() const {
    return _engine->time().frameCount;
}

// ---------------------------------------------------------------- layout

bool UiSystem::HasCanvasAbove(const GameObject& object) const {
    // Starts at the parent, so a canvas does not count as being above itself. The binary search
    // needs _canvasObjects sorted, which RefreshRoots sees to before it calls this.
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
        if (std::binary_search(_canvasObjects.begin(), _canvasObjects.end(), o)) return true;
    return false;
}

bool UiSystem::RootsChanged() const {
    const std::vector<Canvas*>& all = Canvas::AllEnabled(*_engine);
    // Equal pointer lists alone do not prove equal canvases, since a new one can sit at the
    // address of an old one; the count of enablings is compared as well.
    if (Canvas::Enablings(*_engine) != _seenEnablings || all != _seenCanvases) return true;
    // Something above a canvas was re-parented: the walk up no longer meets the objects it met.
    std::size_t at = 0;
    // Replays the walks RefreshRoots recorded one after another, with `at` running on across
    // canvases. A canvas under A under B was stored as A, B, null. If it now has one more
    // ancestor, that object meets the stored null; if one fewer, the closing null meets B. Both
    // count as a change.
    for (Canvas* c : all) {
        for (const GameObject* o = c->gameObject().Parent(); o; o = o->Parent())
            if (at >= _seenAbove.size() || _seenAbove[at++] != o) return true;
        if (at >= _seenAbove.size() || _seenAbove[at++] != nullptr) return true;
    }
    return false;
}

// Rebuilds what is derived from the enabled list. _underCanvas and _treeOf are indexed like that
// list, and PlaceRoots reads them by the same index, so it has to call this first.
void UiSystem::RefreshRoots() {
    if (!RootsChanged()) return;
    const std::vector<Canvas*>& all = Canvas::AllEnabled(*_engine);
    // A canvas is a root when no enabled canvas sits above it: told from the enabled list, not by asking
    // every object above for its components.
    _canvasObjects.clear();
    for (Canvas* c : all) _canvasObjects.push_back(&c->gameObject());
    // Sorted by address for the binary search in HasCanvasAbove, which the loop below already
    // relies on.
    std::sort(_canvasObjects.begin(), _canvasObjects.end());
    _seenEnablings = Canvas::Enablings(*_engine);
    _seenCanvases = all;
    _seenAbove.clear();
    _underCanvas.clear();
    for (Canvas* c : all) {
        for (const GameObject* o = c->gameObject().Parent(); o; o = o->Parent()) _seenAbove.push_back(o);
        _seenAbove.push_back(nullptr);
        _underCanvas.push_back(HasCanvasAbove(c->gameObject()) ? 1 : 0);
    }
    // Each canvas keeps the tree it had; trees of canvases no longer enabled are handed to new ones.
    std::vector<char>& kept = _treeKept;
    kept.assign(_trees.size(), 0);
    _treeOf.assign(all.size(), _trees.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t k = 0; k < _trees.size(); ++k)
            if (!kept[k] && _trees[k]->canvas == all[i]) {
                _treeOf[i] = k;
                kept[k] = 1;
                break;
            }
    std::size_t spare = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (_treeOf[i] < _trees.size()) continue;
        while (spare < _trees.size() && kept[spare]) ++spare;
        if (spare == _trees.size()) {
            _trees.push_back(std::make_unique<LayoutTree>());
            kept.push_back(0);
        }
        _trees[spare]->canvas = all[i];
        _trees[spare]->Clear();
        _treeOf[i] = spare;
        kept[spare] = 1;
    }
    for (std::size_t k = 0; k < _trees.size(); ++k)
        if (!kept[k]) {
            // A spare tree must forget its canvas: the matching above goes by address, and a later
            // canvas at that address would otherwise be given the old contents.
            _trees[k]->canvas = nullptr;
            _trees[k]->Clear();
        }
}

// The view comes first because the roots are placed with its screen size and camera rotation.
// Unsorted calls fill _roots but leave _canvases as the last sorted call made it.
void UiSystem::PlaceRoots(bool sorted) {
    RefreshView();
    RefreshRoots();
    _sortScratch.clear();
    _roots.clear();
    const std::vector<Canvas*>& all = Canvas::AllEnabled(*_engine);
    for (std::size_t i = 0; i < all.size(); ++i) {
        Canvas* c = all[i];
        GameObject& o = c->gameObject();
        // A canvas below another enabled canvas is not placed by itself; the walk of its root
        // reaches it as an ordinary object.
        if (!o.ActiveInHierarchy() || !c->Enabled() || _underCanvas[i]) continue;
        Transform& t = o.transform();
        float depth = 0;
        if (c->IsScreenSpace()) {
            c->PlaceAsRoot(_view.screen);
        } else {
            // Without a rotation source the view holds the identity, and writing that would
            // overwrite the rotation the scene gave the canvas.
            if (c->faceCamera && _cameraRotation) t.SetRotation(_view.cameraRotation);
            // Only the draw order needs the depth.
            Vec3 sp;
            // Where there is no camera or the point cannot be mapped, the depth stays 0.
            if (sorted && _view.worldToScreen && _view.worldToScreen(t.Position(), sp)) depth = sp.z;
        }
        _sortScratch.push_back({c, depth});
        _roots.push_back(_trees[_treeOf[i]].get());
    }
    if (!sorted) return;
    // World canvases first, far to near; then screen canvases by sorting order; ties by enabling order.
    std::sort(_sortScratch.begin(), _sortScratch.end(), [](const SortKey& a, const SortKey& b) {
        // World canvases at depths 4 and 9 and screen canvases of orders 1 and 0 come out as 9, 4,
        // 0, 1. Raycast reads the same list from its end.
        bool sa = a.canvas->IsScreenSpace(), sb = b.canvas->IsScreenSpace();
        if (sa != sb) return !sa;
        if (!sa && a.depth != b.depth) return a.depth > b.depth;
        if (sa && a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        // std::sort does not keep equal elements in place, so without this last key two equal
        // canvases could swap places between frames and flicker.
        return a.canvas->EnableOrder() < b.canvas->EnableOrder();
    });
    _canvases.clear();
    for (auto& k : _sortScratch) _canvases.push_back(k.canvas);
}

// Visits an object before its children, which puts a parent beneath its children and later
// siblings over earlier ones. Each level passes down its frame, against which the children's rects
// are sized, and its transform to the canvas. An inactive object cuts off everything under it.
void UiSystem::WalkObject(GameObject& object, Canvas& canvas, const UiFrame& parentFrame,
                          const Affine2& parentToCanvas, bool isRoot, const Visitor& visit) {
    if (!object.ActiveInHierarchy()) return;
    Placement p{&object, &canvas, {}, {}, false, {}};
    Affine2 toCanvas;
    // For the root, toCanvas keeps its default: the canvas is handed to ElementToScreen, and only
    // what lies below it adds local transforms.
    if (isRoot) {
        // The canvas root's frame: the canvas's size, and for world canvases its rect's pivot.
        p.frame.size = canvas.SizeFor(_view.screen);
        if (!canvas.IsScreenSpace())
            if (auto* rt = object.GetComponent<RectTransform>()) p.frame.pivot = rt->pivot;
    } else {
        if (auto* rt = object.GetComponent<RectTransform>()) {
            // Must come before toCanvas is built, which reads the object's transform.
            rt->SyncUnderRoot(parentFrame.size, parentFrame.pivot);
            p.frame = {rt->SizeFor(parentFrame.size), rt->pivot};
        } else {
            // An object without a rect passes its parent's frame on, so rects below it are laid
            // out against the nearest rect above, while its own transform still counts.
            p.frame = parentFrame;
        }
        toCanvas = parentToCanvas * ui::Local2D(object.transform());
    }
    Affine2 pivotToScreen;
    Vec3 pivotDepth;
    // An object that cannot be mapped is still visited, and so are its children; each visitor
    // tests onScreen itself.
    p.onScreen = ui::ElementToScreen(canvas, toCanvas, _view, pivotToScreen, &pivotDepth);
    Affine2 frameToPivot = ui::FrameToPivot(p.frame);
    p.frameToScreen = pivotToScreen * frameToPivot;
    // The same composition for the depth: z(frame) = depth(frameToPivot(frame)).
    p.frameDepth = {pivotDepth.x * frameToPivot.a + pivotDepth.y * frameToPivot.b,
                    pivotDepth.x * frameToPivot.c + pivotDepth.y * frameToPivot.d,
                    pivotDepth.x * frameToPivot.tx + pivotDepth.y * frameToPivot.ty + pivotDepth.z};
    visit(p);
    for (int i = 0; i < object.ChildCount(); ++i)
        WalkObject(*object.Child(i), canvas, p.frame, toCanvas, false, visit);
}

void UiSystem::WalkCanvas(Canvas& canvas, const Visitor& visit) {
    WalkObject(canvas.gameObject(), canvas, {}, Affine2{}, true, visit);
}

// Computes the mapping of a single object without walking the whole canvas. It syncs the rects on
// the way although the object is passed as const, and writes `out` only when it returns true.
bool UiSystem::FrameToScreenOf(const GameObject& object, const UiView& view, Affine2& out) {
    Canvas* canvas = ui::RootCanvasOf(object);
    if (!canvas) return false;
    // The path from below the canvas root down to the object, laid out top-down as the walk does.
    std::vector<GameObject*> path;
    // The root is left out since its frame comes from FrameOf. Asked about the canvas object
    // itself, the path is empty and the result is the canvas's own frame.
    for (auto* o = const_cast<GameObject*>(&object); o && o != &canvas->gameObject(); o = o->Parent())
        path.push_back(o);
    std::reverse(path.begin(), path.end());
    UiFrame frame = ui::FrameOf(canvas->gameObject(), view.screen);
    Affine2 toCanvas;
    for (GameObject* o : path) {
        if (auto* rt = o->GetComponent<RectTransform>()) {
            rt->Sync(frame.size, frame.pivot);
            frame = {rt->SizeFor(frame.size), rt->pivot};
        }
        toCanvas = toCanvas * ui::Local2D(o->transform());
    }
    Affine2 pivotToScreen;
    if (!ui::ElementToScreen(*canvas, toCanvas, view, pivotToScreen)) return false;
    out = pivotToScreen * ui::FrameToPivot(frame);
    return true;
}

// ---------------------------------------------------------------- drawing

const DrawList& UiSystem::Build() {
    FontCache& fonts = FontCache::Instance();
    fonts.BeginFrame();
    PrepareCanvases();
    // The same list is refilled on every build, so references handed out earlier show the new
    // contents.
    _list.Clear();
    _list.atlas = &fonts.Atlas();
    _list.screenWidth = static_cast<int>(_view.screen.x);
    _list.screenHeight = static_cast<int>(_view.screen.y);
    struct Ctx {
        DrawList* list;
        FontCache* fonts;
    } ctx{&_list, &fonts};
    // One captured pointer fits the small buffer std::function usually has, so the visitor need
    // not allocate.
    Visitor visit = [c = &ctx](const Placement& p) {
        if (!p.onScreen) return;
        for (auto& comp : p.object->Components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g || !g->Enabled()) continue;
            GraphicContext gc{*c->list, *c->fonts, p.frameToScreen, p.frame.size};
            // A graphic may add several commands or none; those from this index on are its own and
            // get the depth below.
            std::size_t first = c->list->commands.size();
            g->Draw(gc);
            if (!p.canvas->IsScreenSpace() && p.canvas->depthTest)
                for (std::size_t i = first; i < c->list->commands.size(); ++i) {
                    c->list->commands[i].depthTested = true;
                    // The depth is a plane over the frame: x * depth.x + y * depth.y + depth.z.
                    // With {0.5, 0, 10} the point (4, 7) lies at depth 12.
                    c->list->commands[i].depth = p.frameDepth;
                }
        }
    };
    for (Canvas* canvas : _canvases) WalkCanvas(*canvas, visit);
    _builtFrame = Frame();
    return _list;
}

void UiSystem::Layout() {
    PlaceRoots(false);
    // Read after the roots are placed, so whatever placing them adds to the count is already in
    // the number the trees compare with.
    const std::uint64_t changes = _changes->count;
    for (LayoutTree* tree : _roots) tree->Layout(_view.screen, changes, _layoutStats);
}

const DrawList& UiSystem::GetDrawList() {
    // While the frame count is still 0 each call builds anew, because any number of calls before
    // the first frame share that count.
    if (_builtFrame != Frame() || _builtFrame <= 0) Build();
    return _list;
}

// ---------------------------------------------------------------- hits and pointer routing

UiSystem::Hit UiSystem::Raycast(Vec2 screen) {
    // Places the canvases again on every call, so the second event of a frame already sees what
    // the handlers of the first one changed.
    PrepareCanvases();
    struct Ctx {
        Vec2 point;
        Hit best;
        GameObject* root;
    } ctx{screen, {}, nullptr};
    Visitor visit = [c = &ctx](const Placement& p) {
        if (!p.onScreen) return;
        for (auto& comp : p.object->Components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g || !g->Enabled() || !g->raycastTarget) continue;
            Affine2 inv;
            // A frame scaled to nothing has no inverse and cannot be hit.
            if (!ui::Invert(p.frameToScreen, inv)) continue;
            // Testing in the frame's own units also holds for turned and scaled rects. With a
            // frame of 100 x 40 drawn at twice its size from (10, 20), the screen point (110, 60)
            // becomes (50, 20) and is inside. The edges count as inside.
            Vec2 local = inv.Apply(c->point);
            if (local.x < 0 || local.y < 0 || local.x > p.frame.size.x || local.y > p.frame.size.y) continue;
            Button* b = HandlerOf(*p.object, *c->root);
            if (b && !b->interactable) continue;
            c->best = {g, b};  // later in the walk draws on top
        }
    };
    // Goes from the topmost canvas down and stops at the first one with a hit. Within a canvas the
    // walk runs to its end, as the last match is the top one.
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        ctx.root = &(*it)->gameObject();
        WalkCanvas(**it, visit);
        if (ctx.best.graphic) return ctx.best;
    }
    return {};
}

// Gives an index rather than a reference because _pointers can grow while handlers run. Tracks are
// not erased, so an index stays good.
int UiSystem::Track(int id) {
    for (std::size_t i = 0; i < _pointers.size(); ++i)
        if (_pointers[i].id == id) return static_cast<int>(i);
    PointerTrack t;
    t.id = id;
    _pointers.push_back(t);
    return static_cast<int>(_pointers.size() - 1);
}

void UiSystem::SetHover(int track, Button* target, const PointerEvent& e) {
    Button* old = _pointers[static_cast<std::size_t>(track)].hover;
    if (old == target) return;
    // Stored before the exit is sent, so that a Forget called from the exit handler can clear it
    // again.
    _pointers[static_cast<std::size_t>(track)].hover = target;
    if (old) old->SendPointerExit(e);
    // The exit handler may have disabled the target: it then dropped out of tracking.
    if (target && _pointers[static_cast<std::size_t>(track)].hover == target) target->SendPointerEnter(e);
}

void UiSystem::RouteEvent(const PointerEvent& e) {
    // Only the outermost call lowers the flag; an event routed from within a handler leaves the
    // guard of the running pass up.
    bool outer = !_routing;
    _routing = true;
    int t = Track(e.id);
    // Looks the track up at each use: a handler may route an event of a new pointer, and the
    // growing vector would leave a held reference dangling.
    auto track = [this, t]() -> PointerTrack& { return _pointers[static_cast<std::size_t>(t)]; };
    Hit hit = Raycast(e.position);
    switch (e.phase) {
        case PointerPhase::Down:
            track().down = true;
            // Any graphic hit captures the pointer, with or without a button, so a press on a bare
            // panel belongs to the interface too. The flag outlasts the release, which is why
            // readers test it together with `down`.
            track().captured = hit.graphic != nullptr;
            if (hit.graphic) track().capturedFrame = Frame();
            SetHover(t, hit.button, e);
            track().press = hit.button;
            if (hit.button) hit.button->SendPointerDown(e);
            break;
        case PointerPhase::Move:
            // The press is left alone, so a pointer may slide off its button, come back and still
            // click.
            SetHover(t, hit.button, e);
            break;
        case PointerPhase::Up: {
            Button* pressed = track().press;
            track().press = nullptr;
            track().down = false;
            // The release of a pointer the interface owns is the interface's too.
            if (track().captured) track().capturedFrame = Frame();
            // A click takes press and release on the same button: pressing A and letting go over B
            // sends A its up event and clicks neither.
            if (pressed) {
                pressed->SendPointerUp(e);
                // A button disabled by its own up handler is no longer interactable and does not click.
                if (hit.button == pressed && pressed->IsInteractable()) pressed->Click();
            }
            SetHover(t, nullptr, e);
            break;
        }
    }
    if (outer) _routing = false;
}

void UiSystem::RoutePointers() {
    if (_routing) return;
    long frame = Frame();
    if (frame != _routedFrame) {
        // The count is an index into the current frame's events, so it starts over with each
        // frame. If two events were routed at the Input phase and a third has come by Render, the
        // second pass begins at index 2.
        _routedFrame = frame;
        _routedCount = 0;
    }
    const auto& events = _engine->input().PointerEvents();
    // Handlers may route again (asking whether the pointer is captured): the guard keeps it to one pass.
    _routing = true;
    while (_routedCount < events.size()) {
        // A copy, so the event stays valid whatever a handler does to the list.
        PointerEvent e = events[_routedCount++];
        RouteEvent(e);
    }
    _routing = false;
}

bool UiSystem::IsPointerCaptured(int id) {
    RoutePointers();
    long frame = Frame();
    // A tap pressed and released within frame 12 is no longer down when asked about, but its
    // capturedFrame of 12 still claims it until the frame ends.
    for (auto& p : _pointers)
        if (p.id == id) return (p.down && p.captured) || p.capturedFrame == frame;
    return false;
}

bool UiSystem::PointerCaptured() {
    RoutePointers();
    long frame = Frame();
    for (auto& p : _pointers)
        if ((p.down && p.captured) || p.capturedFrame == frame) return true;
    return false;
}

// No exit or up event is sent. The capture is left as it is, so a pointer held on a button that
// goes away does not pass to the joystick in the middle of its press.
void UiSystem::Forget(Button& button) {
    for (auto& p : _pointers) {
        if (p.hover == &button) p.hover = nullptr;
        if (p.press == &button) p.press = nullptr;
    }
}

}  // namespace eng
