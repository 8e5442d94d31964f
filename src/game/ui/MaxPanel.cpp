/*
 * Pops a label up over an object and closes it by a timer. _opened falls only when the closing
 * shrink ends, so a Show made before that is ignored.
 */
#include "ui/MaxPanel.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "ui/WorldSpacePanelOffset.h"

void MaxPanel::Show(eng::GameObject* target, float delay) {
    if (_opened) return;
    _opened = true;
    gameObject().SetActive(true);
    _scale.Kill();
    _scale = eng::tween::Scale(gameObject(), 1.0f, 1.0f).SetEase(eng::Ease::InSine);
    const Anchor anchor = WorldSpacePanelOffset::Of(target);
    _target = target;
    if (target) transform().SetPosition(target->transform().Position() + anchor.Position);
    transform().SetEulerAngles(anchor.EulerAngles);
    transform().SetLocalScale(anchor.Scale);
    BaseWindow::Open({});
    _follow = delay;
    _delayTween.Kill();
    _delayTween = eng::tween::DelayedCall(
        eng::TweenEngine::Of(*this), delay, [this] { Close(); }, true);
}

void MaxPanel::LateUpdate(float dt) {
    // With a delay of 2 and frames of 0.5 the panel follows its target for four frames, then stays
    // where it is.
    if (_follow <= 0 || !_target) return;
    _follow -= dt;
    transform().SetPosition(_target->transform().Position() + WorldSpacePanelOffset::Of(_target).Position);
}

void MaxPanel::Close() {
    // Stops the opening scale first, so two tweens do not pull the same scale in different
    // directions.
    _scale.Kill();
    _scale = eng::tween::Scale(gameObject(), 0.0f, 0.3f).SetEase(eng::Ease::InSine).OnComplete([this] {
        _opened = false;
        gameObject().SetActive(false);
    });
    BaseWindow::Close();
}
