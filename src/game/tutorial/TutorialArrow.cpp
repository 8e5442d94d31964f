/*
 * Keeps the arrow at its target's anchor and bobs the graphic around its rest position. Start
 * records that rest position, SetTarget takes rotation, scale and offset from the anchor, and
 * LateUpdate follows with the same offset.
 */
#include "tutorial/TutorialArrow.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tutorial/TutorialTarget.h"
#include "ui/WorldSpacePanelOffset.h"

void TutorialArrow::Start() {
    if (graphic) _graphicRest = graphic->transform().LocalPosition();
}

void TutorialArrow::SetTarget(TutorialTarget* target) {
    if (!target) return;
    _target = &target->gameObject();
    const Anchor anchor = WorldSpacePanelOffset::Of(_target);
    _anchorPosition = anchor.Position;
    transform().SetRotation(eng::Quat::Euler(anchor.EulerAngles));
    transform().SetLocalScale(anchor.Scale);
    transform().SetPosition(_target->transform().Position() + _anchorPosition);
}

void TutorialArrow::LateUpdate(float dt) {
    if (_target) transform().SetPosition(_target->transform().Position() + _anchorPosition);
    if (!graphic) return;
    constexpr float kTurn = 6.28318531f;
    // The phase is a fraction of one bob, so it stays below 1 however long the arrow shows: 0.7
    // plus 0.5 s at rate 1.2 is 1.3, which wraps to 0.3.
    _phase = std::fmod(_phase + dt * bobRate, 1.0f);
    graphic->transform().SetLocalPosition(_graphicRest +
                                          eng::Vec3{0, bobHeight * std::sin(_phase * kTurn), 0});
}
