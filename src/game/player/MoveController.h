#pragma once
// An animator wrapper that also keeps the sound system. Its walk to a portal and its speed-with-shoes looks
// are kept for scenes that bind them; nothing in the game calls them.
#include <vector>

#include "common/Interfaces.h"
#include "player/AnimationsController.h"

class SoundSystem;
class Upgradable;

class MoveController : public AnimationsController, public ISoundPlayer {
  public:
    // Its own walking speed.
    float speed = 1;
    Upgradable* upgradable = nullptr;
    std::vector<eng::GameObject*> _shoes_1;
    std::vector<eng::GameObject*> _shoes_2;

    static constexpr float kTurnTime = 0.3f;
    static constexpr float kWalkTime = 3.0f;

    static void Describe(eng::TypeBuilder<MoveController>& b);

    void InitSound(SoundSystem* soundSystem) override { _soundSystem = soundSystem; }
    // Turns toward the portal, walks there in 3 s and stops.
    void MoveTo(eng::GameObject* portal);
    // Speed from the record; the shoes of its level; the equip sound.
    void AddSpeed();

  private:
    SoundSystem* _soundSystem = nullptr;
};
