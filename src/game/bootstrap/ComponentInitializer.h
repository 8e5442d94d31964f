#pragma once
// The scene bootstrap: once the scene is loaded and before its first frame, finds the game components under
// Root and initialises them in one fixed order, handing each the shared services it needs.
#include <string>
#include <vector>

#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class CurrencySystem;
class CustomersController;
class HelperController;
class PointsSystem;
class PoolHandler;
class RoomQueueSystem;
class ScreenSpace;
class SoundSystem;
class Upgradable;

class ComponentInitializer : public eng::Component {
  public:
    void Start() override;

    // The steps that completed, by number (tests and the log read them).
    const std::vector<int>& CompletedSteps() const { return _completed; }
    bool Finished() const { return _finished; }

    static void Describe(eng::TypeBuilder<ComponentInitializer>& b);

    eng::GameObject* Root = nullptr;

  private:
    // Runs the 18 steps; stops at the first required service the scene lacks.
    void Run();
    bool Require(bool present, int step, const char* field, const char* type);
    void Done(int step, const char* what);

    static constexpr int kTweenCapacity = 1250;
    static constexpr int kSequenceCapacity = 312;

    SoundSystem* _soundSystem = nullptr;
    ScreenSpace* _screenSpaceCanvas = nullptr;
    PoolHandler* poolHandler = nullptr;
    CurrencySystem* currencySystem = nullptr;
    PointsSystem* pointsSystem = nullptr;
    CustomersController* customersController = nullptr;
    HelperController* helperController = nullptr;
    RoomQueueSystem* roomQueueSystem = nullptr;
    std::vector<Upgradable*> _upgradables;

    std::vector<IPoolClaimer*> _poolClaimers;
    std::vector<IComponentInitializer*> _components;
    std::vector<ILevelStartComponents*> _levelStartComponents;
    std::vector<ICurrencyComponent*> _currencyComponents;
    std::vector<ISoundPlayer*> _soundPlayers;
    std::vector<int> _completed;
    bool _finished = false;
};
