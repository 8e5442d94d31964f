#pragma once
// A hired worker that carries goods on its own: it walks to a production's output stack, takes as much as
// its stack holds, waits a second, walks to an open drop zone for that kind, drops the load there and asks
// for the next job. Its speed and load follow their stat records, and each purchase dresses it up.
#include <vector>

#include "ai/BaseAI.h"
#include "ai/UpgradeControlConfig.h"
#include "common/Enums.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"

class Container;
class DrawContainer;
class HelperContainer;
class Upgradable;
namespace eng {
class ParticleSystem;
}

class HelperBehaviour : public BaseAI {
  public:
    HelperBehaviour() = default;

    // The helper speed record: scene units per second = StartLevelCount + IncrementOnLevel x Level.
    Upgradable* speedUpgradable = nullptr;
    // Plays when the clothing changes.
    eng::ParticleSystem* fx = nullptr;
    // Shown for a while in the hand of a newly hired helper.
    eng::GameObject* workerTablet = nullptr;
    // Clothing stages 0, 1 and 2.
    std::vector<UpgradeControlConfig> controlConfigs;

    // The job is done or lost: the controller assigns the next one.
    eng::Event<HelperBehaviour, HelperBehaviour*> OnEmptyContainer;

    static constexpr float kStoppingDistance = 0.5f;
    static constexpr float kPauseAfterLoad = 1;
    static constexpr float kRetryBusySource = 1;
    static constexpr float kTabletSeconds = 5;
    static constexpr float kClothingDelay = 0.75f;

    // Once per helper, while it is still hidden: the carried stack, the stat hooks, the speed.
    void Init() override;
    // Marks the helper working, then walks.
    void GoTo(std::function<void()> callback, PointView* targetPoint, CharacterState state) override;
    // Also frees the point it dropped its last load at.
    void FreePoints() override;

    // A job: walk to `workPoint` at `claimContainer`, take the load, then carry it to `drawPoint` at
    // `drawContainer`.
    void SetupWork(PointView* workPoint, Container* claimContainer, PointView* drawPoint,
                   DrawContainer* drawContainer);
    void ActivateWorkerTablet();

    HelperState GetState() const { return _helperState; }
    // Its stack has no free place.
    bool IsFull() const;
    // The places of its stack that are switched on.
    int GetCapacity() const;
    Container* ClaimContainer() const { return _claimContainer; }
    DrawContainer* GetDrawContainer() const { return _drawContainer; }
    HelperContainer* GetHelperContainer() const { return _helperContainer; }
    // The clothing stage shown now (0 until the first purchase).
    int ClothingStage() const { return _clothingStage; }

    static void Describe(eng::TypeBuilder<HelperBehaviour>& b);

  protected:
    void Stop() override;

  private:
    // The source emptied before the load was taken.
    void DrawJob(Container* container);
    void OnComesToClaimContainer();
    void OnComesToDrawContainer();
    eng::Routine RetryClaim();
    eng::Routine CarryToDraw();
    void SetHelperSpeed();
    void ContainerUpgrade();
    void PlayUpgradeFX(int stage);
    void Clothing(int stage);
    void ForgetJob();

    HelperContainer* _helperContainer = nullptr;
    HelperState _helperState = HelperState::Waiting;
    Container* _claimContainer = nullptr;
    DrawContainer* _drawContainer = nullptr;
    PointView* _drawPoint = nullptr;
    int _clothingStage = 0;
    eng::Tween _tabletTween;
    eng::Connection _loadChanged, _speedChanged, _sourceEmptied;
};
