/*
 * Runs one alpha tween on the image for both directions: opening first sets the alpha to 0 and
 * fades up, closing fades down from the current alpha.
 */
#include "ui/AlphaGuiAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

void AlphaGuiAnimation::Describe(eng::TypeBuilder<AlphaGuiAnimation>& b) {
    b.Inherit<BaseUIAnimation>();
}

void AlphaGuiAnimation::Init() {
    BaseUIAnimation::Init();
    _image = gameObject().GetComponent<eng::Image>();
    // Init has to run while the image shows its designed alpha: after a finished close it would
    // remember 0, and opening would then fade from 0 to 0.
    if (_image) _defaultAlpha = _image->color.a;
}

void AlphaGuiAnimation::PlayOpenAnimation(eng::RectTransform* /*windowRect*/, AnimationCallback callback) {
    if (_image) _image->color.a = 0;
    FadeTo(_defaultAlpha, std::move(callback));
}

void AlphaGuiAnimation::PlayCloseAnimation(eng::RectTransform* /*windowRect*/, AnimationCallback callback) {
    FadeTo(0, std::move(callback));
}

void AlphaGuiAnimation::FadeTo(float alpha, AnimationCallback callback) {
    if (!_image) {
        // With no image there is nothing to wait for, so the callback runs at once.
        if (callback) callback();
        return;
    }
    eng::Image* image = _image;
    Tween = eng::tween::Alpha(
                eng::TweenEngine::Of(*this), [image] { return image->color; },
                [image](eng::Color c) { image->color = c; }, alpha, DurationShow)
                .SetEase(CurveShow)
                .SetDelay(delay)
                .SetUpdate(true)
                .SetLink(gameObject())
                .OnComplete([callback = std::move(callback)] {
                    if (callback) callback();
                });
}
