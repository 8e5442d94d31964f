/*
 * Sets the hover and press flags from the pointer events the button is sent, each before its event
 * is raised, so handlers already see the new state. Disabling, destruction and engine teardown
 * each make the UiSystem, if the engine has one, forget the button.
 */
#include "Button.h"

#include "UiSystem.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void Button::Describe(TypeBuilder<Button>& b) {
    b.Field("interactable", &Button::interactable);
}

Button::~Button() {
    if (UiSystem* ui = UiSystem::Of(engine())) ui->Forget(*this);
}

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

void Button::SendPointerEnter(const PointerEvent& e) {
    _hovered = true;
    onPointerEnter.Raise(e);
}

void Button::SendPointerExit(const PointerEvent& e) {
    _hovered = false;
    onPointerExit.Raise(e);
}

void Button::SendPointerDown(const PointerEvent& e) {
    _pressed = true;
    onPointerDown.Raise(e);
}

void Button::SendPointerUp(const PointerEvent& e) {
    _pressed = false;
    onPointerUp.Raise(e);
}

// Clears both flags without raising exit or up.
void Button::OnDisable() {
    _hovered = _pressed = false;
    if (UiSystem* ui = UiSystem::Of(engine())) ui->Forget(*this);
}

void Button::OnEngineDestroy() {
    if (UiSystem* ui = UiSystem::Of(engine())) ui->Forget(*this);
}

}  // namespace eng
