#pragma once
// The tappable area behind a window's body: a tap on it presses the window's close button, with every check
// and the sound of a real press of that button.
#include "ui/BaseUIView.h"

class BaseButton;

class WindowBack : public BaseUIView {
  public:
    WindowBack() = default;

    // Takes the button on this object and makes its click press closeButton.
    void Init(BaseButton* closeButton);
    using BaseUIView::Init;

    BaseButton* Button() const { return _button; }

  private:
    BaseButton* _button = nullptr;
    BaseButton* _closeWindowButton = nullptr;
};
