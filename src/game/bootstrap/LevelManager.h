#pragma once
// Time settings, the two level counters of the scene flow (preference store), scene loads by build index
// and the developer keys R, F11 and F12. The counters live in the session, so they survive scene loads.
#include "common/ILevelFlow.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class PreferenceStore;
}

class LevelManager : public eng::Component, public ILevelFlow {
  public:
    void Initialize();
    void LoadScene(int v);
    void LoadStartScene();
    void LoadNextLevel();
    void RestartLevel() override;
    void Reload() override;
    void LevelComplete();
    void Failed();
    void Win() override {}

    void Update(float dt) override;

    float FixedDeltaTime() const { return _fixedDeltaTime; }
    static void Describe(eng::TypeBuilder<LevelManager>&) {}

  private:
    eng::PreferenceStore& Prefs() const;
    float _fixedDeltaTime = 0.02f;
};
