#pragma once
// An overlay drawn in the shape of its button: it copies the picture and corner radius of a mask image (the
// parent's image unless the designer names one) and covers it. Buttons show it while they are interactable.
#include "ui/BaseUIView.h"

namespace eng {
class Image;
template <class T>
class TypeBuilder;
}  // namespace eng

class BlindEffect : public BaseUIView {
  public:
    BlindEffect() = default;

    static void Describe(eng::TypeBuilder<BlindEffect>& b);

    // Shapes the overlay after its mask and shows (activate) or hides it. Without any mask image the overlay
    // hides itself and reports null.
    BlindEffect* Init(bool activate);

    void SetMaskImage(eng::Image* mask) { _maskImage = mask; }

  private:
    eng::Image* _maskImage = nullptr;
    eng::RectTransform* _rect = nullptr;
    eng::Image* _image = nullptr;
    eng::RectTransform* _referenceRect = nullptr;
    bool _shaped = false;
};
