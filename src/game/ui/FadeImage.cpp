/*
 * Animates the border of a frame image from 1 to 1500 to cover the screen, and back to uncover it.
 * Init must run first to find the image; without one both fades skip the motion, though FadeIn
 * still runs its callback.
 */
#include "ui/FadeImage.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

void FadeImage::Describe(eng::TypeBuilder<FadeImage>& b) {
    b.Field("_fadeTime", &FadeImage::_fadeTime).Range(0, 3600);
}

void FadeImage::Init() {
    _image = gameObject().GetComponent<eng::Image>();
}

void FadeImage::FadeIn(std::function<void()> onFade) {
    gameObject().SetActive(true);
    if (!_image) {
        if (onFade) onFade();
        return;
    }
    // The step function keeps a plain pointer to the image, which sits on the same object the
    // tween is linked to.
    eng::Image* image = _image;
    image->frameBorder = kOpenBorder;
    eng::tween::Value(eng::TweenEngine::Of(*this), kOpenBorder, kClosedBorder, _fadeTime,
                      [image](float v) { image->frameBorder = v; })
        .SetEase(eng::Ease::InSine)
        .SetLink(gameObject())
        .OnComplete([onFade = std::move(onFade)] {
            if (onFade) onFade();
        });
}

void FadeImage::FadeOut() {
    if (!_image) {
        gameObject().SetActive(false);
        return;
    }
    eng::Image* image = _image;
    eng::GameObject* self = &gameObject();
    // Starts from 1500 whatever the border is now, so the motion is continuous only after a
    // finished FadeIn.
    eng::tween::Value(eng::TweenEngine::Of(*this), kClosedBorder, kOpenBorder, _fadeTime,
                      [image](float v) { image->frameBorder = v; })
        .SetEase(eng::Ease::InSine)
        .SetLink(gameObject())
        .OnComplete([self] { self->SetActive(false); });
}
