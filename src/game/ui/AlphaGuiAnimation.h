#pragma once
// Fades the image on its own object in from transparent to its designed alpha, and out again. Both ways use
// the show duration and curve; neither stops a fade still running.
#include "ui/BaseUIAnimation.h"

namespace eng {
class Image;
}

class AlphaGuiAnimation : public BaseUIAnimation {
  public:
    AlphaGuiAnimation() = default;

    static void Describe(eng::TypeBuilder<AlphaGuiAnimation>& b);

    void Init() override;
    // windowRect is not used: the fade acts on this object's image.
    void PlayOpenAnimation(eng::RectTransform* windowRect, AnimationCallback callback) override;
    void PlayCloseAnimation(eng::RectTransform* windowRect, AnimationCallback callback) override;

    float DefaultAlpha() const { return _defaultAlpha; }

  private:
    void FadeTo(float alpha, AnimationCallback callback);

    eng::Image* _image = nullptr;
    float _defaultAlpha = 1;
};
