#pragma once
// Owns the scene's helpers: makes them once, hires as many as the number-of-helpers record says, hands out
// jobs (take from a production's output stack, drop into an open drop zone of that kind) and walks them
// every frame. Output stacks are the containers whose kind's name contains "Production", drop zones those
// whose kind's name contains "Draw".
#include <vector>

#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class CameraController;
class Container;
class DrawContainer;
class HelperBehaviour;
class PointsSystem;
class PointView;
class ProductionsController;
class Upgradable;

class HelperController : public eng::Component {
  public:
    HelperController() = default;

    // The template every helper is copied from.
    HelperBehaviour* helperPrefab = nullptr;
    // Level: helpers hired; UpgradeMaxLevel: helpers made.
    Upgradable* helpersCount = nullptr;
    // Looks at hired and upgraded helpers.
    CameraController* cameraController = nullptr;
    // Records whose purchase makes the camera look at the helpers (speed, load).
    std::vector<Upgradable*> stats;

    // Scene start (before the pools and points are filled): sorts the containers, makes the helpers and,
    // a second later, hires the ones the record says.
    void Initialize(PointsSystem* pointsSystem, eng::GameObject* root);
    // Hires the next helper, as a purchase of the number record does.
    void SpawnHelper();
    void Update(float dt) override;

    const std::vector<HelperBehaviour*>& Helpers() const { return _helpers; }
    int ActiveHelpersCount() const { return activeHelpersCount; }
    const std::vector<Container*>& ProductionContainers() const { return _productionContainers; }
    const std::vector<Container*>& DrawContainers() const { return _drawContainers; }

    static constexpr float kSecondsBeforeHiring = 1;
    static constexpr float kRetrySeconds = 0.5f;

    static void Describe(eng::TypeBuilder<HelperController>& b);

  private:
    void StartWork(HelperBehaviour* helper);
    void RetryLater(HelperBehaviour* helper);
    void GetClaimWorkSpace(Container*& container, PointView*& workPoint);
    void GetDrawWorkSpace(ItemType itemType, DrawContainer*& drawContainer, PointView*& drawPoint);
    static PointView* GetClosestPoint(const std::vector<PointView*>& points, const eng::GameObject* target);
    void Activate(HelperBehaviour* helper);
    void AddHelpers();
    void UpgradeCount();
    void VisualUpgrade();
    void ZoomOn(eng::GameObject* target);
    eng::Routine DelayedCall();

    PointsSystem* _pointsSystem = nullptr;
    ProductionsController* _productionsController = nullptr;
    std::vector<Container*> _productionContainers;
    std::vector<Container*> _drawContainers;
    // Working lists of the job searches, kept so that searching costs no memory.
    std::vector<PointView*> _searchPoints;
    std::vector<Container*> _searchContainers;
    std::vector<HelperBehaviour*> _helpers;
    int activeHelpersCount = 0;
    // The job of helper i ends (its load is delivered or its source ran dry).
    eng::Connection* JobDone(const HelperBehaviour* helper);
    std::vector<eng::Connection> _recordChanges, _jobsDone;
};
