#pragma once
// Short haptic pulses. Every pulse is counted (tests read the counter); where a rumble device has been opened
// (a game controller or haptic device through SDL on the desktop, the phone's vibration in the browser) it
// also shakes.
namespace eng {

class Haptics {
  public:
    // strength in 0..1, seconds of rumble.
    static void Pulse(float strength, float seconds);

    static int PulseCount();
    static float LastStrength();
    static float LastSeconds();
    static void ResetCount();

    // Opens the first rumble-capable device, if any (windowed runs). False when there is none.
    static bool OpenDevice();
    static void CloseDevice();
    static bool HasDevice();
};

}  // namespace eng
