#pragma once
// The settings window, opened from the gear button of the game screen: sound and vibration, each a button
// that turns it on or off (saved at once as the player's preferences, GameSettings), and a close button. The
// game is paused from the moment the window opens until it is closed; the window itself keeps answering.
#include "platform/core/Math.h"
#include "ui/BaseWindow.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

class SettingsWindow : public BaseWindow {
  public:
    BaseButton* openButton = nullptr;  // the gear, outside the window (it shows while the window is hidden)
    BaseButton* soundButton = nullptr;
    BaseButton* vibrationButton = nullptr;
    // What each toggle says of its setting, and a mark over its icon while it is off.
    eng::Text* soundState = nullptr;
    eng::Text* vibrationState = nullptr;
    eng::GameObject* soundOffMark = nullptr;
    eng::GameObject* vibrationOffMark = nullptr;
    eng::Color onColor = {0.30f, 0.69f, 0.31f, 1};
    eng::Color offColor = {0.62f, 0.62f, 0.62f, 1};

    SettingsWindow() = default;

    static void Describe(eng::TypeBuilder<SettingsWindow>& b);

    // Wires the gear and the toggles, then hides the window (BaseWindow).
    void Init() override;
    void Open(const WindowArgs& list) override;
    void Close() override;

    void ToggleSound();
    void ToggleVibration();

    void OnDestroy() override;

  private:
    void Show();
    void Paint(BaseButton* button, eng::Text* state, eng::GameObject* offMark, bool on);
};
