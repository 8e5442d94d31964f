/*
 * Ties the settings window to two services: GamePause, which it holds while open, and
 * GameSettings, which stores the two switches. Open takes the hold and paints the controls; Close
 * gives the hold back, and OnDestroy does so again for a window destroyed while open. The window
 * keeps no copy of the switches: each toggle writes to GameSettings and then calls Show, which
 * reads both values back.
 */
#include "ui/SettingsWindow.h"

#include "common/GamePause.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/GameSettings.h"
#include "ui/BaseButton.h"

void SettingsWindow::Describe(eng::TypeBuilder<SettingsWindow>& b) {
    b.Inherit<BaseWindow>()
        .Field("openButton", &SettingsWindow::openButton)
        .Field("soundButton", &SettingsWindow::soundButton)
        .Field("vibrationButton", &SettingsWindow::vibrationButton)
        .Field("soundState", &SettingsWindow::soundState)
        .Field("vibrationState", &SettingsWindow::vibrationState)
        .Field("soundOffMark", &SettingsWindow::soundOffMark)
        .Field("vibrationOffMark", &SettingsWindow::vibrationOffMark)
        .Field("onColor", &SettingsWindow::onColor)
        .Field("offColor", &SettingsWindow::offColor);
}

void SettingsWindow::Init() {
    if (openButton)
        openButton->SetCallback([this] {
            // A press while the window is not closed is ignored, so Open does not run twice for
            // one showing.
            if (IsClosed()) Open({});
        });
    if (soundButton) soundButton->SetCallback([this] { ToggleSound(); });
    if (vibrationButton) vibrationButton->SetCallback([this] { ToggleVibration(); });
    BaseWindow::Init();
}

void SettingsWindow::Open(const WindowArgs& list) {
    GamePause::Of(*this).Hold(GamePause::Reason::Settings);
    BaseWindow::Open(list);
    // Repainted at each opening, since the settings may have changed while the window was hidden.
    Show();
}

void SettingsWindow::Close() {
    // The game runs again at once; the window plays its closing on unscaled time either way.
    if (eng::Engine* e = engine()) GamePause::Of(*e).Release(GamePause::Reason::Settings);
    BaseWindow::Close();
}

void SettingsWindow::OnDestroy() {
    // A scene left with the window open must not leave the next one paused.
    if (eng::Engine* e = engine())
        if (GamePause* pause = e->FindService<GamePause>()) pause->Release(GamePause::Reason::Settings);
    BaseWindow::OnDestroy();
}

void SettingsWindow::ToggleSound() {
    GameSettings& settings = GameSettings::Of(RunningEngine());
    settings.SetSoundOn(!settings.SoundOn());
    Show();
}

void SettingsWindow::ToggleVibration() {
    GameSettings& settings = GameSettings::Of(RunningEngine());
    settings.SetVibrationOn(!settings.VibrationOn());
    Show();
}

void SettingsWindow::Show() {
    const GameSettings& settings = GameSettings::Of(RunningEngine());
    Paint(soundButton, soundState, soundOffMark, settings.SoundOn());
    Paint(vibrationButton, vibrationState, vibrationOffMark, settings.VibrationOn());
}

// Each part is optional and is skipped when unset. With on false the button's image takes
// offColor, the text reads OFF and the mark is shown; with on true the mark is hidden.
void SettingsWindow::Paint(BaseButton* button, eng::Text* state, eng::GameObject* offMark, bool on) {
    if (button)
        if (auto* image = button->gameObject().GetComponent<eng::Image>())
            image->color = on ? onColor : offColor;
    if (state) state->text = on ? "ON" : "OFF";
    if (offMark) offMark->SetActive(!on);
}
