#pragma once
// The game's camera: four virtual cameras, of which the everyday one follows the worker and three special
// ones (zoom, tutorial fly-over, map) outrank it while they are switched on. It fits the everyday view to
// the screen and blocks the player's joystick while a zoom or a fly-over shows something.
//
// Overlapping zooms and fly-overs all run to their ends: the input stays blocked and each special camera
// stays on until the last of its shows is over, and the zoom camera always returns to its own size.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/tween/InlineFunction.h"
#include "platform/tween/Tween.h"

namespace eng {
class GameObject;
class VirtualCamera;
template <class T>
class TypeBuilder;
}  // namespace eng

class CameraController : public eng::Component {
  public:
    // Completion callback of a fly-over (the game's Action).
    using Callback = eng::InlineFunction<void(), 24>;

    // The orthographic size of the everyday view on a 9:16 portrait screen.
    static constexpr float GAME_CAMERA_SIZE = 7.3f;
    static constexpr float PORTRAIT_ASPECT = 0.5625f;
    static constexpr float ZOOM_SIZE = 4;
    static constexpr float ZOOM_TWEEN_TIME = 0.5f;
    static constexpr float ZOOM_HOLD_TIME = 3;

    eng::VirtualCamera* gameCamera = nullptr;
    eng::VirtualCamera* tutorialCamera = nullptr;
    eng::VirtualCamera* zoomCamera = nullptr;
    eng::VirtualCamera* mapCamera = nullptr;

    static void Describe(eng::TypeBuilder<CameraController>& b);

    CameraController() = default;

    // After `delay` seconds the tutorial camera follows `targetObject` and the input is blocked; both end
    // `secondsToReturn` seconds after the call, then `callback` runs. No target: only the callback, at once.
    void FollowTarget(eng::GameObject* targetObject, float secondsToReturn, Callback callback, float delay);
    // The zoom camera closes in on `target` for 3.5 s with the input blocked. No target: nothing.
    void CameraZoomOnTarget(eng::GameObject* target);
    void SetupMapCameraSize(float size);
    // Shows (true) or hides (false) the map camera.
    void TapMapCamera(bool state);

    // The size that keeps the visible width of a `portraitSize` view on a 9:16 screen, for this screen.
    static float FitToScreen(float portraitSize, int width, int height);
    float FitToScreen(float portraitSize) const;

    // How many shows are holding the worker's joystick blocked now (the block is the session's: the first
    // show to start sets it, the last to end clears it).
    int InputHolds() const { return _inputHolds; }

    void Start() override;
    // Refits when the window changes shape.
    void LateUpdate(float dt) override;
    void OnDisable() override;

  private:
    void FitView();
    eng::Routine ZoomRoutine(eng::GameObject* target);
    eng::Routine FlyOverRoutine(eng::GameObject* target, std::weak_ptr<const void> targetLife,
                                float secondsToReturn, Callback callback, float delay);
    void TweenZoomSize(float to);
    void HoldInput();
    void ReleaseInput();
    static void SetShown(eng::VirtualCamera* camera, bool shown);

    int _fittedWidth = 0, _fittedHeight = 0;
    int _inputHolds = 0;
    int _zooms = 0;                 // zooms running
    std::uint32_t _zoomSerial = 0;  // the newest zoom; it alone brings the size back
    float _zoomRestSize = 0;        // the zoom camera's own size, kept while zooms run
    eng::Tween _zoomTween;
    int _flyOvers = 0;  // fly-overs showing their target
    std::weak_ptr<const void> _zoomLife, _tutorialLife;
};
