#pragma once
// The root of an interface tree. A screen canvas covers the window: its reference resolution is scaled to the
// screen and its descendants' world positions are screen pixels (origin top-left, y down), the same points
// the camera's world-to-screen mapping gives. A world canvas is placed in the scene by its own transform:
// its rect units are scaled into scene units by that transform, and it may turn to face the camera.
//
// Scaling of a screen canvas (the reference area is 1080 x 1920 by default):
//   Expand (the default): scale = min(width / refW, height / refH). The whole reference area always fits,
//     so nothing laid out for it is ever cut off; taller phones get extra height, tablets extra width,
//     which anchors hand to the elements pinned to edges. This suits a portrait game played on phones of
//     many aspects.
//   Shrink: scale = max(width / refW, height / refH).
//   MatchWidthOrHeight: scale = 2 ^ lerp(log2(width / refW), log2(height / refH), matchWidthOrHeight).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;
class Engine;
struct CanvasRegistry;

enum class CanvasRenderMode : std::int32_t { ScreenSpace = 0, WorldSpace = 1 };
enum class ScreenMatchMode : std::int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class Canvas : public Component {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    Vec2 referenceResolution = {1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;     // screen canvases: higher draws on top
    bool faceCamera = false;  // world canvases: turned to the camera's rotation every frame
    // World canvases: hidden where the scene is nearer the camera (a pad's label under the worker's feet);
    // otherwise drawn over the whole scene, as screen canvases are.
    bool depthTest = false;

    static void Describe(TypeBuilder<Canvas>& b);

    Canvas() = default;
    ~Canvas() override;

    bool IsScreenSpace() const { return renderMode == CanvasRenderMode::ScreenSpace; }
    // Screen pixels per canvas unit for a screen of the given size (1 for world canvases).
    float ScaleFactorFor(Vec2 screen) const;
    // The canvas rect size in canvas units: the screen divided by the scale factor for screen canvases, the
    // rect transform's size for world canvases.
    Vec2 SizeFor(Vec2 screen) const;
    // Screen canvases at the root of their tree: places the root's transform so that descendants' world
    // positions are screen pixels for this screen size. Done when enabled and at every layout.
    void PlaceRoot(Vec2 screen);
    // Order among canvases enabled at the same sorting order.
    std::uint64_t EnableOrder() const { return _enableOrder; }

    // Canvases enabled on active objects, in the order they were enabled (nested ones included).
    static const std::vector<Canvas*>& AllEnabled(Engine& engine);
    // How many times a canvas of the engine was enabled: with the count of AllEnabled it tells whether that
    // list changed since it was last seen.
    static std::uint64_t Enablings(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UiSystem;
    // PlaceRoot for a canvas the caller knows to be a screen canvas at the root of its tree.
    void PlaceAsRoot(Vec2 screen);

    CanvasRegistry* _registry = nullptr;  // the list this canvas is enabled in
    std::uint64_t _enableOrder = 0;
};

}  // namespace eng
