/*
 * Chooses the view by switching virtual camera objects on and off, and fits the camera size to the
 * screen's shape. The zoom and the fly-over each run as a routine that shows a special camera,
 * holds input, waits and then restores. Overlapping runs are counted, so a camera is hidden and
 * input released only when the last run ends. OnDisable does that restoring for routines cut
 * short.
 */
#include "presentation/CameraController.h"

#include <initializer_list>
#include <utility>

#include "common/GameSession.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"

void CameraController::Describe(eng::TypeBuilder<CameraController>& b) {
    b.Field("gameCamera", &CameraController::gameCamera)
        .Field("tutorialCamera", &CameraController::tutorialCamera)
        .Field("zoomCamera", &CameraController::zoomCamera)
        .Field("mapCamera", &CameraController::mapCamera);
}

float CameraController::FitToScreen(float portraitSize, int width, int height) {
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Keeps the visible width constant: an aspect half of PORTRAIT_ASPECT doubles the size, and an
    // equal one returns portraitSize unchanged. Width and height must both be above zero.
    return portraitSize / (aspect / PORTRAIT_ASPECT);
}

float CameraController::FitToScreen(float portraitSize) const {
    const eng::Screen& screen = eng::Screen::Of(*this);
    return FitToScreen(portraitSize, screen.Width(), screen.Height());
}

void CameraController::Start() {
    FitView();
    // A special camera that does not outrank the everyday one would never be seen.
    if (gameCamera)
        for (eng::VirtualCamera* c : {tutorialCamera, zoomCamera, mapCamera})
            if (c && c->priority <= gameCamera->priority)
                eng::Log::Warning("camera '" + c->gameObject().Name() + "' does not outrank the game camera");
}

void CameraController::LateUpdate(float) {
    const eng::Screen& screen = eng::Screen::Of(*this);
    // Refitting waits for a change of resolution, so a camera size set by other code lasts until
    // then.
    if (screen.Width() != _fittedWidth || screen.Height() != _fittedHeight) FitView();
}

void CameraController::FitView() {
    const eng::Screen& screen = eng::Screen::Of(*this);
    _fittedWidth = screen.Width();
    _fittedHeight = screen.Height();
    float size = FitToScreen(GAME_CAMERA_SIZE, _fittedWidth, _fittedHeight);
    if (gameCamera) gameCamera->orthographicSize = size;
    if (tutorialCamera) tutorialCamera->orthographicSize = size;
}

void CameraController::SetShown(eng::VirtualCamera* camera, bool shown) {
    if (camera) camera->gameObject().SetActive(shown);
}

void CameraController::HoldInput() {
    // Only the first hold blocks input and only the last release frees it: two overlapping shows
    // take the count through 1, 2, 1 and 0.
    if (_inputHolds++ == 0) GameSession::Of(*this).inputBlocked = true;
}

void CameraController::ReleaseInput() {
    // A release with no hold outstanding does nothing, so the count cannot go below zero.
    if (_inputHolds > 0 && --_inputHolds == 0) GameSession::Of(*this).inputBlocked = false;
}

void CameraController::CameraZoomOnTarget(eng::GameObject* target) {
    // The routine shows the camera itself, so an inactive controller (no routines) shows nothing.
    if (zoomCamera && target) StartRoutine(ZoomRoutine(target));
}

void CameraController::TweenZoomSize(float to) {
    // Two tweens writing the same camera size would fight each other, so the earlier one ends
    // first.
    _zoomTween.Kill();
    eng::VirtualCamera* cam = zoomCamera;
    _zoomTween = eng::tween::Float(
                     eng::TweenEngine::Of(*this), [cam] { return cam->orthographicSize; },
                     [cam](float v) { cam->orthographicSize = v; }, to, ZOOM_TWEEN_TIME)
                     .SetLink(cam->gameObject());
}

eng::Routine CameraController::ZoomRoutine(eng::GameObject* target) {
    // Between zooms the camera's size is its own; while one runs (or is still easing back) it is not.
    if (_zooms == 0 && !_zoomTween.IsActive()) _zoomRestSize = zoomCamera->orthographicSize;
    // Lets OnDisable tell whether the camera object still exists before it touches it.
    _zoomLife = zoomCamera->gameObject().LifeToken();
    SetShown(zoomCamera, true);
    zoomCamera->Follow(target);
    std::uint32_t serial = ++_zoomSerial;
    ++_zooms;
    HoldInput();
    TweenZoomSize(ZOOM_SIZE);
    co_await eng::Wait(ZOOM_HOLD_TIME);
    // Every zoom lasts as long, so the newest one ends last: it alone eases the size back.
    if (serial == _zoomSerial) TweenZoomSize(_zoomRestSize);
    // The camera stays shown and input stays held while the size eases back.
    co_await eng::Wait(ZOOM_TWEEN_TIME);
    ReleaseInput();
    if (--_zooms == 0) SetShown(zoomCamera, false);
}

void CameraController::FollowTarget(eng::GameObject* targetObject, float secondsToReturn, Callback callback,
                                    float delay) {
    // When the flight cannot run, the callback still fires, at once and without the delay, so a
    // caller that waits for it can go on.
    if (!tutorialCamera || !targetObject || !gameObject().ActiveInHierarchy()) {
        if (callback) callback();
        return;
    }
    StartRoutine(
        FlyOverRoutine(targetObject, targetObject->LifeToken(), secondsToReturn, std::move(callback), delay));
}

eng::Routine CameraController::FlyOverRoutine(eng::GameObject* target, std::weak_ptr<const void> targetLife,
                                              float secondsToReturn, Callback callback, float delay) {
    co_await eng::Wait(delay);
    _tutorialLife = tutorialCamera->gameObject().LifeToken();
    SetShown(tutorialCamera, true);
    ++_flyOvers;
    HoldInput();
    // The target may have been destroyed during the delay; the camera then follows nothing rather
    // than a dangling pointer.
    tutorialCamera->Follow(targetLife.expired() ? nullptr : target);
    // The return time includes the delay: 3 s with a delay of 1 s leaves the camera on its target
    // for 2 s.
    co_await eng::Wait(secondsToReturn - delay);
    if (--_flyOvers == 0) SetShown(tutorialCamera, false);
    ReleaseInput();
    if (callback) callback();
}

void CameraController::SetupMapCameraSize(float size) {
    if (mapCamera) mapCamera->orthographicSize = size;
}

void CameraController::TapMapCamera(bool state) {
    SetShown(mapCamera, state);
}

void CameraController::OnDisable() {
    // The engine has stopped the routines: end their shows here, so the joystick is not left blocked and
    // the view not left on a special camera. At scene teardown those cameras may already be gone.
    if (_inputHolds > 0) GameSession::Of(*this).inputBlocked = false;
    _inputHolds = 0;
    // Read before the kill, because a killed tween no longer shows that the size was still easing
    // and needs restoring.
    bool zooming = _zooms > 0 || _zoomTween.IsActive();
    _zoomTween.Kill();
    if (zooming && !_zoomLife.expired()) {
        zoomCamera->orthographicSize = _zoomRestSize;
        SetShown(zoomCamera, false);
    }
    if (_flyOvers > 0 && !_tutorialLife.expired()) SetShown(tutorialCamera, false);
    // The stopped routines will not count themselves down. Without this reset a later show would
    // never bring the count back to zero, and its camera would stay on.
    _zooms = 0;
    _flyOvers = 0;
}
