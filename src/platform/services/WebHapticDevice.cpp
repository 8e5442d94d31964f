// Rumble through the page's vibration call, where the browser has one (phones; not desktop browsers).
#include <emscripten.h>

#include "HapticDevice.h"

namespace eng::haptic_device {
namespace {
bool& Opened() {
    static bool opened = false;
    return opened;
}
}  // namespace

bool Open() {
    // clang-format off
    Opened() = EM_ASM_INT({ return typeof navigator == 'object' && typeof navigator.vibrate == 'function'; }) != 0;
    // clang-format on
    return Opened();
}

void Close() {
    Opened() = false;
}

bool IsOpen() {
    return Opened();
}

void Rumble(float strength, unsigned milliseconds) {
    // A phone's motor has one strength: weak pulses are made shorter instead.
    unsigned ms = static_cast<unsigned>(static_cast<float>(milliseconds) * (0.4f + 0.6f * strength));
    if (ms == 0) return;
    EM_ASM({ navigator.vibrate($0); }, ms);
}

}  // namespace eng::haptic_device
