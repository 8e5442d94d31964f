#include "player/VibrationManager.h"

#include "platform/services/Haptics.h"

void VibrationManager::Vibrate(eng::Engine& engine) {
    eng::Haptics::Of(engine).Pulse(kStrength, kSeconds);
}
