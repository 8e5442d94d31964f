#pragma once
// What the buttons and windows of one engine's interface share: whether every click is refused, the one
// button the tutorial lets through, the button under the pointer, the frame of the latest pointer contact
// with any button, and the interface's sounds and clicks for whoever plays or watches them (the screen
// registry plays the sounds). Each engine has its own.
#include "platform/core/Event.h"

namespace eng {
class Component;
class Engine;
}  // namespace eng
class BaseButton;

class InterfaceState {
  public:
    static InterfaceState& Of(eng::Engine& engine);
    static InterfaceState& Of(const eng::Component& component);

    // When set, every click is refused.
    bool blocked = false;
    // Only this button may be clicked, once; null: any. A button that goes away while it is the one keeps
    // every other refused.
    const void* allowedButton = nullptr;
    BaseButton* overlapped = nullptr;
    int lastInteractionFrame = 0;

    // Sound kinds (GameSoundType numbers) asked for by buttons and by windows.
    eng::Event<InterfaceState, int> OnButtonSound;
    eng::Event<InterfaceState, int> OnWindowSound;
    // Every accepted click, with its button.
    eng::Event<InterfaceState, BaseButton*> OnAnyButtonClicked;

    void ButtonSound(int type) { OnButtonSound.Raise(type); }
    void WindowSound(int type) { OnWindowSound.Raise(type); }
    void ButtonClicked(BaseButton* button) { OnAnyButtonClicked.Raise(button); }
    // The allowed button went away: nothing is let through until the tutorial chooses again.
    void AllowedButtonGone() { allowedButton = &kGone; }

  private:
    static const char kGone;
};
