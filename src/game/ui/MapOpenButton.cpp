/*
 * Shows the arrow and wraps the button's present action so that a click hides it afterwards.
 */
#include "ui/MapOpenButton.h"

#include "platform/core/GameObject.h"

void MapOpenButton::ActivateActive() {
    if (arrow) arrow->SetActive(true);
    auto previous = Callback;
    SetCallback([this, previous] {
        if (previous) previous();
        if (arrow) arrow->SetActive(false);
    });
}
