#pragma once
// A bar filled horizontally from 0 to 1 that shows progress towards a threshold.
#include "platform/tween/InlineFunction.h"

#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BaseUIView.h"

namespace eng {
class Image;
class GameObject;
}  // namespace eng

class ProgressBarView : public BaseUIView {
  public:
    // Raised by the level-up window when it has closed (play resumes, the bar moves on).
    eng::Event<ProgressBarView, ProgressBarView*> OnAddLevel;
    // The level's filling is over (the level-up window, or nobody when there is none, is done with it).
    void LevelAdded() { OnAddLevel.Raise(this); }
    eng::Image* fillImage = nullptr;
    eng::GameObject* back = nullptr;

    static constexpr float kFillTime = 0.66f;

    ProgressBarView() = default;

    static void Describe(eng::TypeBuilder<ProgressBarView>& b);

    // Tweens the fill to `fill`; onFilled runs when it arrives (kept in the tween: a level-up's callback
    // costs no memory).
    virtual void AddProgress(int need, int all, float fill, eng::TweenCallback onFilled);
    // Shows `fill` at once.
    virtual void StartSetup(int need, int all, float fill, int level);
    virtual void SetLevel(int configCurrentLevel);
    virtual void SetMaxProgress();

    float Fill() const;

  protected:
    void SetFill(float fill);
};
