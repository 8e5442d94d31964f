#pragma once
// The loading bar of the start-up scene: fills with the ad manager's start-up steps, the step under way by
// how far the ad network says its start-up has come, then loads, in the background, the map the player was
// last on. It waits for the ad network as long as that takes.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

class AdsManager;
namespace eng {
class Image;
}

class LoadingCS : public eng::Component {
  public:
    ::AdsManager* AdsManager = nullptr;
    eng::Image* filler = nullptr;

    static void Describe(eng::TypeBuilder<LoadingCS>& b);

    // Starts the loading routine (the consent screen calls it).
    void Starting();
    bool LoadStarted() const { return _loadStarted; }
    // How many times the routine has compared the steps so far.
    int Checks() const { return _checks; }

    static constexpr float kCheckInterval = 0.1f;

    // The bar's share for `done` of `total` steps with the step under way `startup` (0..1) along.
    static float Progress(int done, int total, float startup);

  private:
    eng::Routine TextRoutine();
    bool _loadStarted = false;
    int _checks = 0;
};
