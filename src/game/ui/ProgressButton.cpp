/*
 * Applies the hard-currency colours and switches the progress parts. Showing and hiding share one
 * helper, so the backdrop and its label change together.
 */
#include "ui/ProgressButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void ProgressButton::Describe(eng::TypeBuilder<ProgressButton>& b) {
    b.Inherit<BaseButton>()
        .Field("_progressBack", &ProgressButton::_progressBack)
        .Field("_hardFrontColor", &ProgressButton::_hardFrontColor)
        .Field("_hardBackColor", &ProgressButton::_hardBackColor);
}

void ProgressButton::SetHardColor() {
    SetColorFront(_hardFrontColor);
    SetColorBack(_hardBackColor);
}

void ProgressButton::ShowProgressBack() {
    SetProgressBackActive(true);
}

void ProgressButton::HideProgressBack() {
    SetProgressBackActive(false);
}

void ProgressButton::SetProgressBackActive(bool active) {
    if (_progressBack) _progressBack->SetActive(active);
    constexpr std::size_t kProgressLabel = 2;
    // The label is the third text, index 2. A button with two texts fails the test (2 > 2 is
    // false), and only its backdrop changes.
    if (_texts.size() > kProgressLabel && _texts[kProgressLabel])
        _texts[kProgressLabel]->gameObject().SetActive(active);
}
