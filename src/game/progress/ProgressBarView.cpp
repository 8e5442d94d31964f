/*
 * Shows progress by writing the fill of one image, at once or through a tween, and ignores the
 * point counts and level it is handed, which are there for views that override these methods.
 */
#include "progress/ProgressBarView.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

void ProgressBarView::Describe(eng::TypeBuilder<ProgressBarView>& b) {
    b.Field("fillImage", &ProgressBarView::fillImage).Field("back", &ProgressBarView::back);
}

void ProgressBarView::AddProgress(int /*need*/, int /*all*/, float fill, eng::TweenCallback onFilled) {
    if (!fillImage) {
        // Without an image there is nothing to wait for, so the callback runs at once and a
        // caller's sequence is not left hanging.
        if (onFilled) onFilled();
        return;
    }
    // The tween works through this bare pointer, so its link to the game object is what ties it to
    // the bar's life.
    eng::Image* image = fillImage;
    eng::tween::Fill(
        eng::TweenEngine::Of(*this), [image] { return image->fillAmount; },
        [image](float v) { image->fillAmount = v; }, fill, kFillTime)
        .SetEase(eng::Ease::InSine)
        .SetLink(gameObject())
        .OnComplete(std::move(onFilled));
}

void ProgressBarView::StartSetup(int /*need*/, int /*all*/, float fill, int /*level*/) {
    SetFill(fill);
}

void ProgressBarView::SetLevel(int /*configCurrentLevel*/) {}

void ProgressBarView::SetMaxProgress() {
    SetFill(1);
}

float ProgressBarView::Fill() const {
    return fillImage ? fillImage->fillAmount : 0.0f;
}

void ProgressBarView::SetFill(float fill) {
    if (fillImage) fillImage->fillAmount = fill;
}
