#pragma once
// The game's haptic feedback: one short, sharp pulse (a rigid impact).
class VibrationManager {
  public:
    static constexpr float kStrength = 1.0f;
    static constexpr float kSeconds = 0.03f;

    static void Vibrate();
};
