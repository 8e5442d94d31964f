/*
 * Records each pulse on the engine's service, then passes it to the process-wide device if one is
 * open.
 */
#include "Haptics.h"

#include <algorithm>

#include "HapticDevice.h"
#include "platform/core/Engine.h"

namespace eng {
Haptics& Haptics::Of(Engine& engine) {
    return engine.Service<Haptics>();
}

void Haptics::Pulse(float strength, float seconds) {
    _count += 1;
    _lastStrength = strength;
    _lastSeconds = seconds;
    // The counters are already updated, so pulses count without a device too.
    if (!haptic_device::IsOpen()) return;
    float k = std::clamp(strength, 0.0f, 1.0f);
    // Rounds to the nearest millisecond: 0.0016 s gives 2.
    haptic_device::Rumble(k, static_cast<unsigned>(std::max(0.0f, seconds) * 1000.0f + 0.5f));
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
