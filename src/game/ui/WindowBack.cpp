/*
 * Forwards a click on this object's own button to the close button, checked for null at each
 * click.
 */
#include "ui/WindowBack.h"

#include "platform/core/GameObject.h"
#include "ui/BaseButton.h"

void WindowBack::Init(BaseButton* closeButton) {
    _closeWindowButton = closeButton;
    _button = gameObject().GetComponent<BaseButton>();
    if (_button)
        _button->SetCallback([this] {
            if (_closeWindowButton) _closeWindowButton->SimulateClick();
        });
}
