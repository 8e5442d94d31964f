/*
 * Holds the settings, target rectangle and tween that the interface animations share. Its own open
 * and close move nothing and report completion at once, so a caller waiting for the callback still
 * goes on.
 */
#include "ui/BaseUIAnimation.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

void BaseUIAnimation::Describe(eng::TypeBuilder<BaseUIAnimation>& b) {
    b.Field("_target", &BaseUIAnimation::_target)
        .Field("DurationShow", &BaseUIAnimation::DurationShow)
        .Range(0, 3600)
        .Field("DurationHide", &BaseUIAnimation::DurationHide)
        .Range(0, 3600)
        .Field("CurveShow", &BaseUIAnimation::CurveShow)
        .Field("CurveHide", &BaseUIAnimation::CurveHide)
        .Field("delay", &BaseUIAnimation::delay)
        .Range(0, 3600)
        .Field("needDeactivate", &BaseUIAnimation::needDeactivate);
}

void BaseUIAnimation::Init() {
    // The object's own rectangle serves when no target is assigned.
    _cacheRect = _target ? _target : Rect();
    _defaultDelay = delay;
}

void BaseUIAnimation::PlayOpenAnimation(eng::RectTransform* /*windowRect*/, AnimationCallback callback) {
    if (callback) callback();
}

void BaseUIAnimation::PlayCloseAnimation(eng::RectTransform* /*windowRect*/, AnimationCallback callback) {
    if (callback) callback();
}

void BaseUIAnimation::OnDestroy() {
    // Stops the running tween before the base class tears down.
    Tween.Kill();
    BaseUIView::OnDestroy();
}
