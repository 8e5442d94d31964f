/*
 * Keeps two on/off flags in the preference store and turns the sound flag into the master volume.
 * Nothing is cached: each getter asks the store again.
 */
#include "presentation/GameSettings.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/stores/GameStores.h"

GameSettings& GameSettings::Of(eng::Engine& engine) {
    return engine.Service<GameSettings>();
}

bool GameSettings::Read(const char* key) const {
    // Anything but 0 counts as on: a value from elsewhere never leaves the player without sound for good.
    return eng::GameStores::Of(_engine).preferences().GetInt(key, 1) != 0;
}

bool GameSettings::SoundOn() const {
    return Read(kSoundKey);
}

bool GameSettings::VibrationOn() const {
    return Read(kVibrationKey);
}

void GameSettings::SetSoundOn(bool on) {
    eng::GameStores::Of(_engine).preferences().SetInt(kSoundKey, on ? 1 : 0);
    // Comes after the write, because Apply reads the flag back from the store.
    Apply();
}

void GameSettings::SetVibrationOn(bool on) {
    eng::GameStores::Of(_engine).preferences().SetInt(kVibrationKey, on ? 1 : 0);
}

void GameSettings::Apply() {
    if (eng::AudioSystem* audio = eng::AudioSystem::Of(&_engine))
        audio->SetMasterVolume(SoundOn() ? 1.0f : 0.0f);
}
