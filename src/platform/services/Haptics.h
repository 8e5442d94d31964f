#pragma once
// Short haptic pulses. Every pulse of an engine is counted (tests read the counter); where a rumble device
// has been opened (a game controller or haptic device through SDL on the desktop, the phone's vibration in
// the browser) it also shakes. The device is the machine's, one for the process.
namespace eng {

class Engine;

class Haptics {
  public:
    static Haptics& Of(Engine& engine);

    // strength in 0..1, seconds of rumble.
    void Pulse(float strength, float seconds);

    int PulseCount() const { return _count; }
    float LastStrength() const { return _lastStrength; }
    float LastSeconds() const { return _lastSeconds; }
    void ResetCount() {
        _count = 0;
        _lastStrength = _lastSeconds = 0;
    }

    // Opens the first rumble-capable device, if any (windowed runs). False when there is none.
    static bool OpenDevice();
    static void CloseDevice();
    static bool HasDevice();

  private:
    int _count = 0;
    float _lastStrength = 0, _lastSeconds = 0;
};

}  // namespace eng
