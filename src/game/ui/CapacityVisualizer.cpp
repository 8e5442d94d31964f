/*
 * Shows and hides a sign by scaling its label between 0 and 1, with _opened deciding which Show
 * and Hide calls are ignored. SetTarget picks the container and leaves the label at zero size,
 * ready for the first pop. One tween handle serves both directions, so starting either stops the
 * other.
 */
#include "ui/CapacityVisualizer.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ui/WorldSpacePanelOffset.h"

void CapacityVisualizer::Describe(eng::TypeBuilder<CapacityVisualizer>& b) {
    b.Field("capacityText", &CapacityVisualizer::capacityText).Field("label", &CapacityVisualizer::label);
}

// Null when neither field is set; Show and Hide then switch the sign without a pop.
eng::GameObject* CapacityVisualizer::Label() const {
    if (label) return label;
    return capacityText ? &capacityText->gameObject() : nullptr;
}

void CapacityVisualizer::SetTarget(eng::GameObject* target) {
    _target = target;
    const Anchor anchor = WorldSpacePanelOffset::Of(target);
    _offset = anchor.Position;
    // The camera's rotation is copied here only; LateUpdate refreshes the position, not the
    // facing.
    if (eng::Camera* camera = eng::Camera::Main(RunningEngine()))
        transform().SetRotation(camera->gameObject().transform().Rotation());
    transform().SetLocalScale(anchor.Scale);
    if (eng::GameObject* l = Label()) l->transform().SetLocalScale(eng::Vec3::Zero());
    _opened = false;
    gameObject().SetActive(false);
}

void CapacityVisualizer::Show() {
    if (_opened) return;
    gameObject().SetActive(true);
    _opened = true;
    // A pop-out still running would hide the sign at its end.
    _pop.Kill();
    // Placed now rather than at the next LateUpdate, which only follows from here.
    if (_target) transform().SetPosition(_target->transform().Position() + _offset);
    if (eng::GameObject* l = Label()) _pop = eng::tween::Scale(*l, 1.0f, kPopIn).SetEase(eng::Ease::OutBack);
}

void CapacityVisualizer::Hide() {
    if (!_opened) return;
    _opened = false;
    _pop.Kill();
    eng::GameObject* l = Label();
    if (!l) {
        gameObject().SetActive(false);
        return;
    }
    // The object stays active through the shrink and is switched off at its end. _opened is
    // already false, so a Show within that second is accepted and kills this tween together with
    // its hiding step.
    _pop = eng::tween::Scale(*l, 0.0f, kPopOut).SetEase(eng::Ease::InBack).OnComplete([this] {
        gameObject().SetActive(false);
    });
}

void CapacityVisualizer::ShowCount(int current, int max) {
    if (capacityText) capacityText->SetText(std::to_string(current) + "/" + std::to_string(max));
}

void CapacityVisualizer::ShowMax(bool max) {
    if (capacityText) capacityText->SetText(max ? "MAX" : " ");
}

void CapacityVisualizer::LateUpdate(float) {
    if (_target) transform().SetPosition(_target->transform().Position() + _offset);
}
