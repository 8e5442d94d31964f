#pragma once
// Drives the scene's real camera from the live virtual camera. Late in every frame it moves every enabled
// virtual camera after its target, picks the live one (highest priority, among equals the one enabled
// last) and, when that changes, blends from what the camera showed to the new view over the blend time.
// A blend cut short by another change starts the next blend from the pose shown at that moment.
#include <cstdint>

#include "CameraPose.h"
#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace eng {

class Camera;
class VirtualCamera;
template <class T>
class TypeBuilder;

class CameraBrain : public Component {
  public:
    // The camera driven; null: the Camera on this object.
    Camera* outputCamera = nullptr;
    // Seconds of a blend unless the incoming virtual camera sets its own (0: cut).
    float blendTime = 1;
    Ease blendEase = Ease::InOutSine;
    // Blends in real time, so a paused game still finishes them.
    bool ignoreTimeScale = false;

    static void Describe(TypeBuilder<CameraBrain>& b);

    CameraBrain() = default;

    // The virtual camera the view belongs to (or blends toward); null before the first one went live.
    VirtualCamera* LiveCamera() const;
    bool IsBlending() const { return _blendDuration > 0 && _blendElapsed < _blendDuration; }
    // 0 at the start of a blend, 1 once it is over (and when there is none).
    float BlendProgress() const;
    // The pose given to the real camera in the last update.
    const CameraPose& Output() const { return _output; }

    // One update by hand (the engine calls LateUpdate every frame).
    void Step(float dt);

    void LateUpdate(float dt) override;

  private:
    Camera* Output();

    // Identified by pointer and enabling order, so a camera destroyed and replaced at the same address is
    // never mistaken for the old one.
    VirtualCamera* _live = nullptr;
    std::uint64_t _liveOrder = 0;
    VirtualCamera* _from = nullptr;
    std::uint64_t _fromOrder = 0;
    CameraPose _fromPose;
    float _blendElapsed = 0;
    float _blendDuration = 0;
    CameraPose _output;
    bool _hasOutput = false;
};

}  // namespace eng
