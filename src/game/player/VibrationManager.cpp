#include "player/VibrationManager.h"

#include "platform/services/Haptics.h"
#include "presentation/GameSettings.h"

void VibrationManager::Vibrate(eng::Engine& engine) {
    // The player's vibration setting; off, nothing is pulsed (nor counted).
    if (!GameSettings::Of(engine).VibrationOn()) return;
    eng::Haptics::Of(engine).Pulse(kStrength, kSeconds);
}
