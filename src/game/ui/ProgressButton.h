#pragma once
// A button with a progress backdrop and a hard-currency colour scheme.
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BaseButton.h"

class ProgressButton : public BaseButton {
  public:
    static void Describe(eng::TypeBuilder<ProgressButton>& b);

    // Front and back images take the hard-currency colours (a transparent black one is skipped).
    void SetHardColor();
    // The progress backdrop and, when the button has a third label, that label.
    void ShowProgressBack();
    void HideProgressBack();

    void SetProgressBack(eng::GameObject* back) { _progressBack = back; }
    void SetHardColors(eng::Color front, eng::Color back) {
        _hardFrontColor = front;
        _hardBackColor = back;
    }

  private:
    void SetProgressBackActive(bool active);

    eng::GameObject* _progressBack = nullptr;
    eng::Color _hardFrontColor = eng::Color::White();
    eng::Color _hardBackColor = eng::Color::White();
};
