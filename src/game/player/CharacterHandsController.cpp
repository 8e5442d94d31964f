/*
 * Blends the worker's arms between the animated pose and a carrying pose by fading rig layer
 * weights and moving the reach targets. InitializePlayerComponent has to run while the targets are
 * still at rest, because HandsDown returns them to the pose captured there. HandsUp and HandsDown
 * share one state and one tween list, so each first stops what the other started.
 */
#include "player/CharacterHandsController.h"

#include "platform/anim/RigWeights.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

void HandRigController::Describe(eng::TypeBuilder<HandRigController>& b) {
    b.Field("HandTarget", &HandRigController::HandTarget)
        .Field("Rig", &HandRigController::Rig)
        .Field("Rotator", &HandRigController::Rotator)
        .Field("Position", &HandRigController::Position)
        .Field("EulerAngles", &HandRigController::EulerAngles);
}

void CharacterHandsController::Describe(eng::TypeBuilder<CharacterHandsController>& b) {
    b.Field("controllers", &CharacterHandsController::controllers)
        .Field("rig", &CharacterHandsController::rig);
}

void CharacterHandsController::InitializePlayerComponent() {
    for (auto& arm : controllers) {
        if (!arm.HandTarget) continue;
        arm.StartPosition = arm.HandTarget->transform().LocalPosition();
        arm.StartEulerAngles = arm.HandTarget->transform().LocalEulerAngles();
    }
    FindLayers();
}

void CharacterHandsController::FindLayers() {
    if (!rig) rig = gameObject().GetComponentInChildren<eng::RigWeights>(true);
    // The list is sized even when no rig is found, so its length matches the arms and HandsUp and
    // HandsDown do not search again on every call.
    _layers.assign(controllers.size(), Layers{});
    if (!rig) return;
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        _layers[i].rig = rig->LayerIndex(controllers[i].Rig);
        _layers[i].rotator = rig->LayerIndex(controllers[i].Rotator);
    }
    // HandsDown needs up to three tweens for each arm: weight, position and rotation.
    _tweens.reserve(controllers.size() * 3);
}

void CharacterHandsController::SetWeights(std::size_t arm, float weight) {
    // Blends call this on later frames, so the index is checked against the layers as they are at
    // that moment.
    if (!rig || arm >= _layers.size()) return;
    rig->SetWeight(_layers[arm].rig, weight);
    rig->SetWeight(_layers[arm].rotator, weight);
}

void CharacterHandsController::StopBlends() {
    for (auto& t : _tweens) t.Kill();
    _tweens.clear();
}

void CharacterHandsController::HandsUp() {
    // Repeated requests leave a running blend alone instead of starting it over.
    if (_handsState == HandsState::HandsUp) return;
    _handsState = HandsState::HandsUp;
    // Covers arms added since the last look-up, and a call that comes before initialisation.
    if (_layers.size() != controllers.size()) FindLayers();
    StopBlends();
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        auto& arm = controllers[i];
        if (arm.HandTarget) {
            // The target takes the carrying pose at once; the arm eases toward it only because the
            // weight climbs from 0 to 1 over the blend time.
            arm.HandTarget->transform().SetLocalPosition(arm.Position);
            arm.HandTarget->transform().SetLocalEulerAngles(arm.EulerAngles);
        }
        // The callback captures the arm's index and not a reference, which would dangle if the
        // list of arms were reallocated.
        _tweens.push_back(
            eng::tween::Value(eng::TweenEngine::Of(*this), 0, 1, kBlendTime, [this, i](float w) {
                SetWeights(i, w);
            }).SetLink(gameObject()));
    }
}

void CharacterHandsController::HandsDown() {
    // The state starts as HandsDown, so a call before the first HandsUp does nothing.
    if (_handsState == HandsState::HandsDown) return;
    _handsState = HandsState::HandsDown;
    if (_layers.size() != controllers.size()) FindLayers();
    StopBlends();
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        auto& arm = controllers[i];
        _tweens.push_back(
            eng::tween::Value(eng::TweenEngine::Of(*this), 1, 0, kBlendTime, [this, i](float w) {
                SetWeights(i, w);
            }).SetLink(gameObject()));
        // The weight blend is already queued, so an arm without a target still fades out and skips
        // only the return to the rest pose.
        if (!arm.HandTarget) continue;
        _tweens.push_back(eng::tween::LocalMove(*arm.HandTarget, arm.StartPosition, kBlendTime));
        _tweens.push_back(eng::tween::LocalRotate(*arm.HandTarget, arm.StartEulerAngles, kBlendTime));
    }
}
