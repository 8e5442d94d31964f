#pragma once
// The interface system: lays out the canvases of the loaded scenes, routes pointer events to buttons, and
// builds the frame's draw list for the renderer.
//
// Frame use (when made with an engine): at the Input phase the pointer events of the frame are routed (down,
// up, enter, exit, click); at the Render phase any events that arrived later are routed and the draw list is
// built. Anything that reads the pointer after the interface (the joystick) asks PointerCaptured(), which
// routes the frame's events first, so the order of the input hooks does not matter.
//
// Hits: the topmost raycast target under the pointer wins (screen canvases above world canvases, higher
// sorting order above lower, later siblings above earlier ones); its nearest enabled Button, on its object or
// above, gets the events. Graphics under a button that is not interactable let the pointer through.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "DrawList.h"
#include "LayoutTree.h"
#include "UiLayout.h"
#include "platform/core/Event.h"
#include "platform/core/Input.h"

namespace eng {

class Button;
class Canvas;
class Component;
class Engine;
class FontCache;
class GameObject;
class Graphic;

class UiSystem {
  public:
    // The interface of `engine`'s scenes: it serves that engine (UiSystem::Of) while it lives.
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The interface system of `engine`, or null (no engine, or none made for it).
    static UiSystem* Of(const Engine* engine);

    // --- the view
    void SetScreenSize(Vec2 size);
    // Read at every layout; takes precedence over SetScreenSize.
    void SetScreenSizeSource(std::function<Vec2()> source);
    // The camera world canvases are seen through: scene point to screen pixels (top-left origin, z = depth),
    // false when there is no camera; and its rotation, for canvases that face it.
    void SetCamera(std::function<bool(Vec3 world, Vec3& screen)> worldToScreen,
                   std::function<Quat()> rotation);
    const UiView& View();
    // The screen size of the interface system of the engine running `component`'s scene, or the portrait
    // default when there is none.
    static Vec2 ScreenSizeFor(const Component& component);
    bool WorldToScreen(Vec3 world, Vec3& screen);

    // --- pointer
    // Routes this frame's pointer events that have not been routed yet.
    void RoutePointers();
    // Routes one event at once (tests, simulated taps).
    void RouteEvent(const PointerEvent& e);
    // Whether some pointer is held down after a press on the interface, or was pressed on it or released from
    // such a press during this frame: such a pointer belongs to the interface and the joystick must not take
    // it.
    bool PointerCaptured();
    bool IsPointerCaptured(int id);
    struct Hit {
        Graphic* graphic = nullptr;
        Button* button = nullptr;
    };
    Hit Raycast(Vec2 screen);
    bool IsOverInterface(Vec2 screen) { return Raycast(screen).graphic != nullptr; }
    // Buttons going away drop out of pointer tracking.
    void Forget(Button& button);

    // --- drawing
    const DrawList& Build();
    // Built at most once per frame.
    const DrawList& GetDrawList();
    // Whether the render phase builds the draw list. Without it (nothing draws: headless) the render phase
    // still lays the canvases out, so placements read from transforms stay as they would be on screen.
    void SetBuildEveryFrame(bool build) { _buildEveryFrame = build; }
    // Places canvases and rects for this frame without drawing anything. Only what changed since the last
    // layout is placed again (see LayoutTree).
    void Layout();
    const LayoutStats& Stats() const { return _layoutStats; }

    // The frame (top-left (0, 0), y down, own units) of an object on a canvas, mapped to the screen.
    static bool FrameToScreenOf(const GameObject& object, const UiView& view, Affine2& out);

  private:
    struct Placement {
        GameObject* object;
        Canvas* canvas;
        UiFrame frame;
        Affine2 frameToScreen;
        bool onScreen;
        Vec3 frameDepth;  // scene depth over the frame's units (world canvases)
    };
    using Visitor = std::function<void(const Placement&)>;
    void RefreshView();
    // Finds which enabled canvases are roots (no enabled canvas above them), again only when the enabled
    // canvases or the objects above them changed.
    void RefreshRoots();
    bool RootsChanged() const;
    // The root canvases of this frame, placed: for drawing and hits sorted in draw order.
    void PlaceRoots(bool sorted);
    void PrepareCanvases() { PlaceRoots(true); }
    bool HasCanvasAbove(const GameObject& object) const;
    void WalkCanvas(Canvas& canvas, const Visitor& visit);
    void WalkObject(GameObject& object, Canvas& canvas, const UiFrame& parentFrame,
                    const Affine2& parentToCanvas, bool isRoot, const Visitor& visit);
    int Track(int id);
    void SetHover(int track, Button* target, const PointerEvent& e);
    long Frame() const;

    Engine* _engine = nullptr;
    std::weak_ptr<const void> _engineLife;
    EventToken _inputHook = 0, _renderHook = 0;
    UiView _view;
    Vec2 _screenSize = {540, 960};
    std::function<Vec2()> _screenSource;
    std::function<Quat()> _cameraRotation;

    std::vector<Canvas*> _canvases;  // root canvases in draw order
    struct SortKey {
        Canvas* canvas;
        float depth;
    };
    std::vector<SortKey> _sortScratch;
    std::vector<const GameObject*> _canvasObjects;  // objects of enabled canvases, sorted

    // What the root canvases were found from: the enabled list as it was, and for each enabled canvas the
    // objects above it (ended by null), whether an enabled canvas is among them and the tree laid out for it.
    std::uint64_t _seenEnablings = 0;
    std::vector<Canvas*> _seenCanvases;
    std::vector<const GameObject*> _seenAbove;
    std::vector<char> _underCanvas;
    std::vector<std::size_t> _treeOf;
    std::vector<std::unique_ptr<LayoutTree>> _trees;
    std::vector<char> _treeKept;      // scratch of RefreshRoots
    std::vector<LayoutTree*> _roots;  // this frame's root canvases' trees, in enabling order
    LayoutStats _layoutStats;
    UiChanges* _changes = nullptr;

    struct PointerTrack {
        int id = 0;
        bool down = false;
        bool captured = false;
        long capturedFrame = -1;
        Button* hover = nullptr;
        Button* press = nullptr;
    };
    std::vector<PointerTrack> _pointers;
    long _routedFrame = -1;
    std::size_t _routedCount = 0;
    bool _routing = false;

    DrawList _list;
    long _builtFrame = -1;
    bool _buildEveryFrame = true;
};

}  // namespace eng
