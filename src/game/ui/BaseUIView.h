#pragma once
// Base of every interface view (windows, buttons, animations, items): a game view that knows its own layout
// rectangle.
#include "common/BaseView.h"

namespace eng {
class RectTransform;
}

class BaseUIView : public BaseView {
  public:
    BaseUIView() = default;

    // The rectangle on this view's object, looked up on first use and kept (null when it has none).
    eng::RectTransform* Rect();

  private:
    bool _rectCached = false;
    eng::RectTransform* _rect = nullptr;
};
