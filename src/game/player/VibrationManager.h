#pragma once
// The game's haptic feedback: one short, sharp pulse (a rigid impact), on the haptics of `engine`, unless
// the player turned vibration off.
namespace eng {
class Engine;
}

class VibrationManager {
  public:
    static constexpr float kStrength = 1.0f;
    static constexpr float kSeconds = 0.03f;

    static void Vibrate(eng::Engine& engine);
};
