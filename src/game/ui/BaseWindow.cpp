/*
 * Moves a window between closed and opened. Init gathers the parts from the children; Open and
 * Close each take a new transition number and give the animations a callback that holds it, so an
 * end arriving after a later Open or Close is ignored. Without animations both finish inside the
 * call itself.
 */
#include "ui/BaseWindow.h"

#include "common/Enums.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseUIAnimation.h"
#include "ui/CloseWindowButton.h"
#include "ui/InterfaceState.h"
#include "ui/WindowBack.h"

void BaseWindow::Describe(eng::TypeBuilder<BaseWindow>& b) {
    b.Field("_addToOpenedStack", &BaseWindow::_addToOpenedStack)
        .Field("_toOpenedOverStack", &BaseWindow::_toOpenedOverStack)
        .Field("_renderUiOnly", &BaseWindow::_renderUiOnly)
        .Field("_ignoreAnimations", &BaseWindow::_ignoreAnimations)
        .Field("_ignoreInitClose", &BaseWindow::_ignoreInitClose);
}

BaseButton* BaseWindow::CloseButton() const {
    return _closeButton;
}

void BaseWindow::Init() {
    // The field starts as Opened, so the window reports itself open until Init has run. With
    // _ignoreInitClose the object is left as it was while the state still says Closed.
    SetState(WindowState::Closed);
    eng::GameObject& self = gameObject();
    _closeButton = self.GetComponentInChildren<CloseWindowButton>(true);
    _windowBack = self.GetComponentInChildren<WindowBack>(true);
    // The flag is read only here, so it has to be set before Init; changing it later does not
    // alter the list that Open and Close use.
    if (!_ignoreAnimations) {
        _windowAnimations.clear();
        self.GetComponentsInChildren(_windowAnimations, true);
        for (BaseUIAnimation* animation : _windowAnimations) animation->Init();
    }
    _windowRect = nullptr;
    // Only direct children are searched and the first match wins.
    for (auto& child : self.Children()) {
        if (child->Name() == INNER_WINDOW) {
            _windowRect = child->GetComponent<eng::RectTransform>();
            break;
        }
    }
    if (_closeButton) _closeButton->SetCallback([this] { Close(); });
    if (_windowBack && _closeButton) _windowBack->Init(_closeButton);
    if (!_ignoreInitClose) self.SetActive(false);
    _inited = true;
}

void BaseWindow::Open(const WindowArgs& /*list*/) {
    SetState(WindowState::Opened);
    gameObject().SetActive(true);
    // If this opening takes 1 and a Close then takes 2, an opening animation that ends late still
    // carries 1 and is dropped.
    const unsigned transition = ++_transition;
    if (_windowAnimations.empty()) {
        Opened.Raise(this);
        return;
    }
    // Every animation reports its own end; ends left over from an earlier opening or closing are dropped.
    for (BaseUIAnimation* animation : _windowAnimations) {
        animation->PlayOpenAnimation(_windowRect, [this, transition] {
            if (transition == _transition) Opened.Raise(this);
        });
    }
}

void BaseWindow::Close() {
    PlaySound(static_cast<int>(GameSoundType::Window));
    const unsigned transition = ++_transition;
    if (_windowAnimations.empty()) {
        FinishClose();
        return;
    }
    // Only the last animation's end finishes the window; the state stays Opened until then.
    const std::size_t last = _windowAnimations.size() - 1;
    // With three animations, 0 and 1 get an empty callback and 2 carries the finish.
    for (std::size_t i = 0; i < last; ++i) _windowAnimations[i]->PlayCloseAnimation(_windowRect, nullptr);
    _windowAnimations[last]->PlayCloseAnimation(_windowRect, [this, transition] {
        if (transition == _transition) FinishClose();
    });
}

// The object is hidden and the state set before the event, so a listener already sees IsClosed()
// and its own Open is not undone afterwards.
void BaseWindow::FinishClose() {
    gameObject().SetActive(false);
    SetState(WindowState::Closed);
    Closed.Raise(this);
}

// Sound kinds the windows ask for (GameSoundType numbers); the screen registry plays them.
void BaseWindow::PlaySound(int type) {
    InterfaceState::Of(*this).WindowSound(type);
}
