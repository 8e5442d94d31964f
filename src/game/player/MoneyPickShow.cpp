/*
 * Shows a money total that pops up, rises and later hides itself. ShowText restarts the display
 * from its resting place, ShowCount changes the label alone, and DeactivateInSec starts the
 * countdown to Hide. The countdown and the rise are kept as tweens so that a new show can cancel
 * both.
 */
#include "player/MoneyPickShow.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

void MoneyPickShow::Describe(eng::TypeBuilder<MoneyPickShow>& b) {
    b.Field("text", &MoneyPickShow::text).Field("t", &MoneyPickShow::t);
}

// The resting place is taken once, whether the counter wakes by itself or is first shown by the worker.
void MoneyPickShow::Prepare() {
    if (_prepared) return;
    _prepared = true;
    if (!t)
        if (eng::Camera* main = eng::Camera::Main(RunningEngine())) t = &main->gameObject();
    eng::Vec3 p = transform().LocalPosition();
    _startPos = {p.x, p.y};
}

void MoneyPickShow::Awake() {
    // When ShowText was what first activated the object, Prepare has already run, and hiding here
    // would undo that show.
    if (_prepared) return;
    Prepare();
    gameObject().SetActive(false);
}

void MoneyPickShow::LateUpdate(float) {
    if (!t)
        if (eng::Camera* main = eng::Camera::Main(RunningEngine())) t = &main->gameObject();
    if (t) transform().SetRotation(t->transform().Rotation());
}

void MoneyPickShow::SetLabel(std::string s) {
    if (text) text->SetText(std::move(s));
}

std::string MoneyPickShow::Label() const {
    return text ? text->text : std::string();
}

void MoneyPickShow::ShowText() {
    Prepare();
    // A countdown left from an earlier pile would otherwise hide the counter just shown.
    tw.Kill();
    _rise.Kill();
    // Off and on again, so a counter already up pops anew.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
    SetLabel(" ");
    transform().SetLocalPosition({_startPos.x, _startPos.y, 0});
    _rise = eng::tween::LocalMoveY(gameObject(), kRiseHeight, kRiseTime)
                .SetDelay(kRiseDelay)
                .SetEase(eng::Ease::OutElastic);
}

void MoneyPickShow::ShowCount(int count) {
    SetLabel("$" + std::to_string(count));
}

void MoneyPickShow::DeactivateInSec() {
    // Each call restarts the countdown, so the counter hides 1.5 s after the latest one.
    tw.Kill();
    tw = eng::tween::DelayedCall(
             eng::TweenEngine::Of(*this), kHideAfter, [this] { Hide(); }, true)
             .SetLink(gameObject());
}

void MoneyPickShow::Hide() {
    _rise.Kill();
    gameObject().SetActive(false);
    transform().SetLocalPosition({_startPos.x, _startPos.y, 0});
}
