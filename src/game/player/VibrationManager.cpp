#include "player/VibrationManager.h"

#include "platform/services/Haptics.h"

void VibrationManager::Vibrate() {
    eng::Haptics::Pulse(kStrength, kSeconds);
}
