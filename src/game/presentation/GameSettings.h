#pragma once
// The player's settings: sound and vibration, each on or off, kept in the preference store under "Sound" and
// "Vibration" (1 on, 0 off; absent: on). Sound off silences the whole run through the audio system's master
// volume (effects, the machines' hum, the interface); vibration off leaves out every haptic pulse.
//
//   GameSettings::Of(engine).SetSoundOn(false);
namespace eng {
class Engine;
}

class GameSettings {
  public:
    static constexpr const char* kSoundKey = "Sound";
    static constexpr const char* kVibrationKey = "Vibration";

    explicit GameSettings(eng::Engine& engine) : _engine(engine) {}
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    static GameSettings& Of(eng::Engine& engine);

    bool SoundOn() const;
    bool VibrationOn() const;
    // Saved at once, and in effect at once.
    void SetSoundOn(bool on);
    void SetVibrationOn(bool on);
    // Gives the audio system the saved sound setting (every scene start: the run's audio may have come after
    // the setting was last applied).
    void Apply();

  private:
    bool Read(const char* key) const;

    eng::Engine& _engine;
};
