#pragma once
// The worker's carried stack. Its points leave the worker's hierarchy at set-up and trail the carry anchor
// late in every frame, each one following the point below it with a lag, so the stack sways as he walks.
// Its capacity comes from a levelled record; every item landing in it plays the pick-up sound, pitched by
// the item's number within the transfer.
#include "common/Interfaces.h"
#include "world/Container.h"

class Upgradable;

class PlayerContainer : public Container, public ISoundPlayer {
  public:
    PlayerContainer() { containerType = ContainerType::Player; }

    // The carrying capacity.
    Upgradable* containerUpgradable = nullptr;
    // The carry anchor on the worker's back.
    eng::GameObject* firstPoint = nullptr;
    // Degrees about the up axis that round logs (logs and stripped logs) turn from lying across his back, so
    // their end grain still shows to a camera he walks toward or away from; flat items keep lying across.
    float roundTurn = 0;

    static void Describe(eng::TypeBuilder<PlayerContainer>& b);

    void InitSound(SoundSystem* soundSystem) override { _soundSystem = soundSystem; }
    void Init() override;
    // On every upgrade of the record: the first ceil(capacity) points become available.
    void SetupContainerCapacity();
    void Sound(float count, eng::GameObject* target);
    void LateUpdate(float dt) override;

    // Height between neighbouring places of the stack.
    static constexpr float kStep = 0.25f;

  private:
    int Capacity() const;
    // The stack's turn for whatever lies on `point`.
    eng::Quat TurnOf(const PointView* point, eng::Quat facing) const;

    SoundSystem* _soundSystem = nullptr;
    eng::Connection _capacityChanged, _itemSound;
};
