#pragma once
// The loading bar of the start-up scene: fills while the ad start-up reports its steps, then loads the map
// the player was last on.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

class LoadingCS : public eng::Component {
  public:
    void Starting();
    // How many start-up steps are done, and of how many (the ad facade reports them once it exists).
    int StepsDone() const;
    int StepsTotal() const { return 1; }
    bool LoadStarted() const { return _loadStarted; }

    // Without a consent screen in the scene, the bar starts by itself.
    void Start() override;
    bool autoStart = true;
    static void Describe(eng::TypeBuilder<LoadingCS>& b) { b.Field("autoStart", &LoadingCS::autoStart); }

  private:
    eng::Routine TextRoutine();
    bool _loadStarted = false;
    float _fill = 0;
};
