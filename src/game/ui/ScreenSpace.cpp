/*
 * Collects the windows and move targets below this object and acts as the go-between for opening
 * windows, showing a backdrop and playing interface sounds. Init fills both lists, and the lookups
 * return nothing before it has run. OpenWithBackdrop ties a window's Closed event to a follow-up
 * action, while InitSound routes the sound events of InterfaceState to the player it was given.
 */
#include "ui/ScreenSpace.h"

#include <memory>

#include "platform/core/TypeRegistry.h"
#include "presentation/SoundSystem.h"
#include "ui/InterfaceState.h"
#include "ui/UIMoveTarget.h"

void ScreenSpace::Describe(eng::TypeBuilder<ScreenSpace>& b) {
    b.Field("winPanel", &ScreenSpace::winPanel)
        .Field("gamePanel", &ScreenSpace::gamePanel)
        .Field("upgradeWindow", &ScreenSpace::upgradeWindow)
        .Field("fadePanel", &ScreenSpace::fadePanel);
}

void ScreenSpace::Init() {
    // Cleared first, so a repeated Init rebuilds the lists rather than adding to them.
    _windows.clear();
    _moveTargets.clear();
    gameObject().GetComponentsInChildren(_windows, true);
    gameObject().GetComponentsInChildren(_moveTargets, true);
    for (BaseWindow* window : _windows) window->Init();
    if (winPanel) winPanel->Init();
    if (gamePanel) gamePanel->Init();
}

void ScreenSpace::OpenUpgradeWindow(UpgradeWindowType type) {
    if (upgradeWindow) upgradeWindow->Open(WindowArgs{type});
}

void ScreenSpace::CloseWindow() {
    if (upgradeWindow) upgradeWindow->Close();
}

eng::GameObject* ScreenSpace::GetMoveParentForParticles(UITargetType type) const {
    for (UIMoveTarget* target : _moveTargets)
        if (target->targetType == type) return &target->gameObject();
    return nullptr;
}

void ScreenSpace::OpenWithBackdrop(BaseWindow* window, const WindowArgs& list,
                                   std::function<void()> onClose) {
    if (!window) return;
    if (fadePanel) fadePanel->SetActive(true);
    // One-shot: the handler takes itself off the window's event before anything else.
    _backdropClosed = window->Closed.Add([this](BaseWindow*) {
        _backdropClosed.Disconnect();
        if (fadePanel) fadePanel->SetActive(false);
        // Taken out before it runs, so an action that opens the next offer keeps that offer's action.
        auto action = std::move(callback);
        callback = nullptr;
        if (action) action();
    });
    // Stored before Open, so a window that closes while still opening finds its action already in
    // place.
    callback = std::move(onClose);
    window->Open(list);
}

void ScreenSpace::InitSound(SoundSystem* soundSystem) {
    _soundSystem = soundSystem;
    // A second call only swaps the player; subscribing again would play each sound twice.
    if (_listening) return;
    _listening = true;
    InterfaceState& state = InterfaceState::Of(*this);
    _windowHooks.push_back(state.OnButtonSound.Add(this, &ScreenSpace::OnInterfaceSound));
    _windowHooks.push_back(state.OnWindowSound.Add(this, &ScreenSpace::OnInterfaceSound));
}

void ScreenSpace::OnInterfaceSound(int type) {
    if (_soundSystem) _soundSystem->PlaySound(static_cast<GameSoundType>(type), &gameObject());
}

void ScreenSpace::OnDestroy() {
    // Sound events that arrive after this point find no player and are ignored.
    _soundSystem = nullptr;
    BaseView::OnDestroy();
}
