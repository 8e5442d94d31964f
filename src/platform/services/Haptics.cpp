#include "Haptics.h"

#include <algorithm>

#include "HapticDevice.h"

namespace eng {
namespace {
struct State {
    int count = 0;
    float lastStrength = 0, lastSeconds = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Haptics::Pulse(float strength, float seconds) {
    State& s = S();
    s.count += 1;
    s.lastStrength = strength;
    s.lastSeconds = seconds;
    if (!haptic_device::IsOpen()) return;
    float k = std::clamp(strength, 0.0f, 1.0f);
    haptic_device::Rumble(k, static_cast<unsigned>(std::max(0.0f, seconds) * 1000.0f + 0.5f));
}

int Haptics::PulseCount() {
    return S().count;
}
float Haptics::LastStrength() {
    return S().lastStrength;
}
float Haptics::LastSeconds() {
    return S().lastSeconds;
}
void Haptics::ResetCount() {
    S().count = 0;
    S().lastStrength = S().lastSeconds = 0;
}

bool Haptics::OpenDevice() {
    return haptic_device::IsOpen() || haptic_device::Open();
}

void Haptics::CloseDevice() {
    haptic_device::Close();
}

bool Haptics::HasDevice() {
    return haptic_device::IsOpen();
}

}  // namespace eng
