#pragma once
// A full-screen iris: a frame image whose border grows until it covers the screen (FadeIn) and shrinks back
// (FadeOut). Runs on game time. Public for binding by the interface designer.
#include <functional>

#include "ui/BaseUIView.h"

namespace eng {
class Image;
template <class T>
class TypeBuilder;
}  // namespace eng

class FadeImage : public BaseUIView {
  public:
    static constexpr float kOpenBorder = 1;
    static constexpr float kClosedBorder = 1500;

    FadeImage() = default;

    static void Describe(eng::TypeBuilder<FadeImage>& b);

    void Init() override;
    void FadeIn(std::function<void()> onFade);
    void FadeOut();

    void SetFadeTime(float seconds) { _fadeTime = seconds; }

  private:
    float _fadeTime = 0;
    eng::Image* _image = nullptr;
};
