/*
 * Turns engine clicks and pointer events into the button's own callbacks, and keeps the shared
 * InterfaceState up to date on the way. Enabling the button finds the engine button, takes over
 * its clicks and hooks its pointer events; from then on a click passes the checks in OnClick
 * before the callback, the click report and the sound. The appearance methods work on whichever
 * images and labels are assigned and skip the missing ones. Setting the interactable flag drives
 * the engine button, the overlay and the colour scheme together.
 */
#include "ui/BaseButton.h"

#include "common/Enums.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BlindEffect.h"
#include "ui/InterfaceState.h"

namespace {
// Stands for an allowed button that was destroyed.

bool IsTransparentBlack(eng::Color c) {
    return c == eng::Color::Clear();
}
// Paints any colour it is given, transparent black included, so a clear scheme colour does make
// the image invisible.
void Paint(eng::Image* image, eng::Color color) {
    if (image) image->color = color;
}
void PaintUnlessClear(eng::Image* image, eng::Color color) {
    if (image && !IsTransparentBlack(color)) image->color = color;
}
}  // namespace

void BaseButton::Describe(eng::TypeBuilder<BaseButton>& b) {
    b.Field("_button", &BaseButton::_button)
        .Field("_clickSound", &BaseButton::_clickSound)
        .Range(-1, 10000)
        .Field("_image", &BaseButton::_image)
        .Field("_back", &BaseButton::_back)
        .Field("_front1", &BaseButton::_front1)
        .Field("_interactableColorBack", &BaseButton::_interactableColorBack)
        .Field("_interactableColorFront1", &BaseButton::_interactableColorFront1)
        .Field("_unInteractableColorBack", &BaseButton::_unInteractableColorBack)
        .Field("_unInteractableColorFront1", &BaseButton::_unInteractableColorFront1)
        .Field("_texts", &BaseButton::_texts)
        .Field("_ignoreInteractableBlind", &BaseButton::_ignoreInteractableBlind);
}

// ---------------------------------------------------------------- engine button and pointer

eng::Button* BaseButton::FindButton() {
    // A button assigned by the designer wins over the lookup. A failed lookup is not remembered,
    // so the next call tries again.
    if (!_button) _button = gameObject().GetComponent<eng::Button>();
    return _button;
}

void BaseButton::OnEnable() {
    if (!FindButton()) return;
    auto* self = static_cast<BaseButton*>(this);
    // Clicks reach game code only through this button, whoever else listened meanwhile.
    _click = _button->TakeOverClicks([self] { self->OnClick(); });
    // The pointer hooks once per engine button, however often the button is shown again.
    if (_subscribed == _button) return;
    _buttonEvents.clear();
    _buttonEvents.push_back(_button->onPointerEnter.Add(self, &BaseButton::OnPointerEnter));
    _buttonEvents.push_back(_button->onPointerExit.Add(self, &BaseButton::OnPointerExit));
    _buttonEvents.push_back(_button->onPointerDown.Add(self, &BaseButton::OnPointerDown));
    _buttonEvents.push_back(_button->onPointerUp.Add(self, &BaseButton::OnPointerUp));
    _subscribed = _button;
}

// The pointer hooks stay connected while disabled; only the shared hover state is dropped, so it
// does not keep naming a hidden button.
void BaseButton::OnDisable() {
    ForgetPointer();
}

void BaseButton::OnDestroy() {
    ForgetPointer();
    if (eng::Engine* e = engine()) {
        InterfaceState& state = InterfaceState::Of(*e);
        // OnClick compares the allowed button by address, so the shared state must hear that this
        // one is going away.
        if (state.allowedButton == this) state.AllowedButtonGone();
    }
    BaseUIView::OnDestroy();
}

void BaseButton::NoteInteraction() {
    if (eng::Engine* e = engine())
        InterfaceState::Of(*e).lastInteractionFrame = static_cast<int>(e->time().frameCount);
}

// Leaving, disabling and destroying all pass through here, so each of them also counts as an
// interaction.
void BaseButton::ForgetPointer() {
    NoteInteraction();
    eng::Engine* e = engine();
    if (!e) return;
    InterfaceState& state = InterfaceState::Of(*e);
    // Cleared only if it still names this button: when the pointer has already entered another
    // one, that newer entry stays.
    if (state.overlapped == this) state.overlapped = nullptr;
}

void BaseButton::OnPointerEnter(const eng::PointerEvent& /*e*/) {
    InterfaceState::Of(*this).overlapped = this;
    NoteInteraction();
}

void BaseButton::OnPointerExit(const eng::PointerEvent& /*e*/) {
    ForgetPointer();
    // Runs after the shared state is updated, so the handler no longer finds this button as the
    // overlapped one.
    if (OnExit) OnExit();
}

void BaseButton::OnPointerDown(const eng::PointerEvent& /*e*/) {
    NoteInteraction();
    if (OnDown) OnDown();
}

void BaseButton::OnPointerUp(const eng::PointerEvent& /*e*/) {
    NoteInteraction();
    if (OnUp) OnUp();
}

bool BaseButton::Interactable() {
    // Looked up here too: a button whose object was never enabled still has its engine button.
    return FindButton() && _button->interactable;
}

// A refused click returns before anything is used up or played. With A allowed, a click on B is
// dropped and A stays allowed; a click on A clears the permission and runs its action, after which
// B is accepted again unless that action set a new restriction.
void BaseButton::OnClick() {
    if (!Interactable()) return;
    InterfaceState& state = InterfaceState::Of(*this);
    if (state.blocked) return;
    // The permission is cleared before the action runs, so an action that allows the next button
    // does not have its choice wiped.
    if (state.allowedButton) {
        if (state.allowedButton != this) return;
        state.allowedButton = nullptr;  // the permission is used up
    }
    // Copied first: the action may replace itself (or destroy nothing else of ours) while it runs.
    if (Callback) {
        auto action = Callback;
        action();
    }
    // Reported after the action, and also when no callback is set.
    state.ButtonClicked(this);
    // The default replaces the unset value for good, so ClickSound() no longer returns -1 after
    // the first accepted click.
    if (_clickSound == kUnsetSound) _clickSound = static_cast<int>(GameSoundType::ButtonClick);
    PlaySound(_clickSound);
}

void BaseButton::PlaySound(int type) {
    InterfaceState::Of(*this).ButtonSound(type);
}

// ---------------------------------------------------------------- appearance

BaseButton* BaseButton::SetCallback(std::function<void()> callback) {
    Callback = std::move(callback);
    return this;
}

BaseButton* BaseButton::SetSprite(eng::SpriteId sprite) {
    if (_image) _image->sprite = sprite;
    return this;
}

void BaseButton::SetText(const std::string& text) {
    SetText(0, text);
}

void BaseButton::SetText(int element, const std::string& text) {
    // With two labels, elements 0 and 1 are valid; -1 and 2 are ignored, as is an empty slot.
    if (element < 0 || element >= static_cast<int>(_texts.size())) return;
    if (eng::Text* label = _texts[static_cast<std::size_t>(element)]) label->SetText(text);
}

void BaseButton::SetTextColor(int element, eng::Color color) {
    if (element < 0 || element >= static_cast<int>(_texts.size())) return;
    if (eng::Text* label = _texts[static_cast<std::size_t>(element)]) label->color = color;
}

BlindEffect* BaseButton::FindBlind() {
    // Only a successful search is remembered, so an overlay added later is still found.
    if (!_blindLooked) {
        _blindEffect = gameObject().GetComponentInChildren<BlindEffect>(true);
        _blindLooked = _blindEffect != nullptr;
    }
    return _blindEffect;
}

void BaseButton::SetInteractable(bool interactable) {
    if (FindButton()) _button->interactable = interactable;
    // The ignore flag spares only the overlay here; the colours below change regardless, and
    // SetBlind does not consult it.
    if (!_ignoreInteractableBlind)
        if (BlindEffect* blind = FindBlind()) blind->Init(interactable);
    SetColors(interactable);
}

void BaseButton::SetBlind(bool value) {
    if (BlindEffect* blind = FindBlind()) blind->gameObject().SetActive(value);
}

void BaseButton::SetColors(bool interactable) {
    if (interactable)
        RestoreColors();
    else
        SetUnInteractableColors();
}

// The schemes cover the back and front images only; _image keeps its colour.
void BaseButton::RestoreColors() {
    Paint(_front1, _interactableColorFront1);
    Paint(_back, _interactableColorBack);
}

void BaseButton::SetUnInteractableColors() {
    Paint(_front1, _unInteractableColorFront1);
    Paint(_back, _unInteractableColorBack);
}

// These colours belong to no scheme: the next SetInteractable paints back and front1 over again.
void BaseButton::SetColors(eng::Color image, eng::Color back, eng::Color front1) {
    PaintUnlessClear(_image, image);
    PaintUnlessClear(_back, back);
    PaintUnlessClear(_front1, front1);
}

void BaseButton::SetColorBack(eng::Color back) {
    PaintUnlessClear(_back, back);
}

void BaseButton::SetColorFront(eng::Color front) {
    PaintUnlessClear(_front1, front);
}

void BaseButton::ShowImage() {
    if (_image) _image->gameObject().SetActive(true);
}

void BaseButton::HideImage() {
    if (_image) _image->gameObject().SetActive(false);
}

// Swaps the references only; the new images keep their colours until something paints them.
void BaseButton::SetImages(eng::Image* image, eng::Image* back, eng::Image* front1) {
    _image = image;
    _back = back;
    _front1 = front1;
}

// Only stores the colours; they show at the next SetInteractable or SetColors(bool).
void BaseButton::SetSchemes(eng::Color interactableBack, eng::Color interactableFront1,
                            eng::Color unInteractableBack, eng::Color unInteractableFront1) {
    _interactableColorBack = interactableBack;
    _interactableColorFront1 = interactableFront1;
    _unInteractableColorBack = unInteractableBack;
    _unInteractableColorFront1 = unInteractableFront1;
}
