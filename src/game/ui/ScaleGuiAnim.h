#pragma once
// Pops a rectangle in (from a smaller scale up to 1) and shrinks it a little as it closes.
#include "ui/BaseUIAnimation.h"

class ScaleGuiAnim : public BaseUIAnimation {
  public:
    float _showStartScale = 0.5f;
    float _hideEndScale = 0.7f;

    static void Describe(eng::TypeBuilder<ScaleGuiAnim>& b);

    void PlayOpenAnimation(eng::RectTransform* windowRect, AnimationCallback callback) override;
    void PlayCloseAnimation(eng::RectTransform* windowRect, AnimationCallback callback) override;
    // Takes the durations, curves and scales of source (not its delay); returns this.
    ScaleGuiAnim* CopyFrom(const ScaleGuiAnim* source);

  private:
    eng::RectTransform* Animated(eng::RectTransform* windowRect) const;
};
