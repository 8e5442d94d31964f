#include "ui/BaseUIAnimation.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

void BaseUIAnimation::Describe(eng::TypeBuilder<BaseUIAnimation>& b) {
    b.Field("_target", &BaseUIAnimation::_target)
        .Field("DurationShow", &BaseUIAnimation::DurationShow)
        .Field("DurationHide", &BaseUIAnimation::DurationHide)
        .Field("CurveShow", &BaseUIAnimation::CurveShow)
        .Field("CurveHide", &BaseUIAnimation::CurveHide)
        .Field("delay", &BaseUIAnimation::delay)
        .Field("needDeactivate", &BaseUIAnimation::needDeactivate);
}

void BaseUIAnimation::Init() {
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
    Tween.Kill();
    BaseUIView::OnDestroy();
}
