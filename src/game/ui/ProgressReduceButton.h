#pragma once
// Groups the controls that shorten a wait: a watch-an-ad button, a hard-currency button and the time label.
// It holds the designer's references only.
#include "ui/BaseUIView.h"

class BaseButton;
namespace eng {
class Text;
template <class T>
class TypeBuilder;
}  // namespace eng

class ProgressReduceButton : public BaseUIView {
  public:
    static void Describe(eng::TypeBuilder<ProgressReduceButton>& b);

    BaseButton* AdsButton() const { return _adsButton; }
    BaseButton* HardButton() const { return _hardButton; }
    eng::Text* TimeText() const { return _timeText; }

  private:
    BaseButton* _adsButton = nullptr;
    BaseButton* _hardButton = nullptr;
    eng::Text* _timeText = nullptr;
};
