#include "CameraBrain.h"

#include "VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace eng {

void CameraBrain::Describe(TypeBuilder<CameraBrain>& b) {
    b.Field("outputCamera", &CameraBrain::outputCamera)
        .Field("blendTime", &CameraBrain::blendTime)
        .Range(0, 3600)
        .Field("blendEase", &CameraBrain::blendEase)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

VirtualCamera* CameraBrain::LiveCamera() const {
    for (VirtualCamera* c : EnabledList<VirtualCamera>::In(engine()))
        if (c == _live && c->EnabledOrder() == _liveOrder) return c;
    return nullptr;
}

float CameraBrain::BlendProgress() const {
    return IsBlending() ? _blendElapsed / _blendDuration : 1.0f;
}

Camera* CameraBrain::Output() {
    if (!outputCamera) outputCamera = gameObject().GetComponent<Camera>();
    return outputCamera;
}

void CameraBrain::LateUpdate(float dt) {
    Engine* e = engine();
    Step(ignoreTimeScale && e ? e->time().unscaledDeltaTime : dt);
}

void CameraBrain::Step(float dt) {
    // Every enabled camera tracks its target, so the one blended from keeps moving too.
    Engine* e = engine();
    if (!e) return;
    VirtualCamera* best = VirtualCamera::Highest(*e);
    VirtualCamera* from = nullptr;
    for (VirtualCamera* c : VirtualCamera::Enabled(*e)) {
        c->UpdatePose(dt);
        if (c == _from && c->EnabledOrder() == _fromOrder) from = c;
    }
    if (!best) return;  // nothing to show: the camera keeps its last pose

    if (best != _live || best->EnabledOrder() != _liveOrder) {
        float time = best->blendInTime >= 0 ? best->blendInTime : blendTime;
        if (!_hasOutput || time <= 0) {
            _blendDuration = 0;
            _from = nullptr;
        } else {
            // From what is on screen: the old live camera when the view was settled on it (it keeps
            // moving while it stays enabled), else the pose the interrupted blend had reached.
            bool settled = !IsBlending() && LiveCamera() != nullptr;
            _from = settled ? _live : nullptr;
            _fromOrder = settled ? _liveOrder : 0;
            from = _from;
            _fromPose = _output;
            _blendElapsed = 0;
            _blendDuration = time;
        }
        _live = best;
        _liveOrder = best->EnabledOrder();
    } else if (IsBlending()) {
        _blendElapsed += dt;
    }

    const CameraPose& target = best->Pose();
    if (IsBlending()) {
        if (from) _fromPose = from->Pose();
        _output = Blend(_fromPose, target, Evaluate(blendEase, _blendElapsed / _blendDuration));
    } else {
        _blendDuration = 0;
        _from = nullptr;
        _output = target;
    }
    _hasOutput = true;

    if (Camera* cam = Output()) {
        cam->transform().SetPosition(_output.position);
        cam->transform().SetRotation(_output.rotation);
        cam->size = _output.size;
    }
}

}  // namespace eng
