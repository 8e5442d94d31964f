/*
 * Scales a window's rectangle from a start scale to 1 on opening and down to an end scale on
 * closing. Both directions share the inherited tween, so a new play stops the one still running
 * and that one's callback is not made.
 */
#include "ui/ScaleGuiAnim.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

void ScaleGuiAnim::Describe(eng::TypeBuilder<ScaleGuiAnim>& b) {
    b.Inherit<BaseUIAnimation>()
        .Field("_showStartScale", &ScaleGuiAnim::_showStartScale)
        .Field("_hideEndScale", &ScaleGuiAnim::_hideEndScale);
}

// The fallback can be null too, so both callers check the result.
eng::RectTransform* ScaleGuiAnim::Animated(eng::RectTransform* windowRect) const {
    return windowRect ? windowRect : CacheRect();
}

void ScaleGuiAnim::PlayOpenAnimation(eng::RectTransform* windowRect, AnimationCallback callback) {
    eng::RectTransform* rect = Animated(windowRect);
    Tween.Kill();
    if (!rect) {
        if (callback) callback();
        return;
    }
    eng::GameObject& object = rect->gameObject();
    // Set now rather than when the tween starts, so the body already has its starting size during
    // the delay.
    object.transform().SetLocalScale(eng::Vec3::One() * _showStartScale);
    Tween = eng::tween::Scale(object, 1.0f, DurationShow)
                .SetEase(CurveShow)
                .SetDelay(delay)
                .SetUpdate(true)
                .OnStart([this] {
                    // This switches the CacheRect object, which can differ from the scaled one
                    // when a windowRect was given.
                    if (needDeactivate && CacheRect()) CacheRect()->gameObject().SetActive(true);
                })
                .OnComplete([callback = std::move(callback)] {
                    if (callback) callback();
                });
}

void ScaleGuiAnim::PlayCloseAnimation(eng::RectTransform* windowRect, AnimationCallback callback) {
    eng::RectTransform* rect = Animated(windowRect);
    Tween.Kill();
    if (!rect) {
        // With nothing to scale the end is reported at once; a window waiting on this animation
        // would otherwise stay open.
        if (callback) callback();
        return;
    }
    // No starting scale is set, so closing in the middle of an opening shrinks from the size
    // reached so far.
    Tween = eng::tween::Scale(rect->gameObject(), _hideEndScale, DurationHide)
                .SetEase(CurveHide)
                .SetDelay(delay)
                .SetUpdate(true)
                .OnComplete([this, callback = std::move(callback)] {
                    // The callback comes first: a window that finishes on it is hidden and has
                    // raised Closed before this object is switched off.
                    if (callback) callback();
                    if (needDeactivate && CacheRect()) CacheRect()->gameObject().SetActive(false);
                });
}

// Copies times, curves and scales, but not the delay, needDeactivate or the target. A null source
// changes nothing, and the animation itself is returned either way.
ScaleGuiAnim* ScaleGuiAnim::CopyFrom(const ScaleGuiAnim* source) {
    if (source) {
        DurationShow = source->DurationShow;
        DurationHide = source->DurationHide;
        CurveShow = source->CurveShow;
        CurveHide = source->CurveHide;
        _showStartScale = source->_showStartScale;
        _hideEndScale = source->_hideEndScale;
    }
    return this;
}
