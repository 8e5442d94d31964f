#pragma once
// One piece of a window's open and close motion. A window tells every animation under it to play when it
// opens and closes; the animation reports its end through the callback it is given. All animation tweens
// run on unscaled time and start after `delay` seconds.
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/BaseUIView.h"

namespace eng {
template <class T>
class TypeBuilder;
}

using AnimationCallback = std::function<void()>;

class BaseUIAnimation : public BaseUIView {
  public:
    float DurationShow = 0.15f;
    float DurationHide = 0.1f;
    eng::Ease CurveShow = eng::Ease::OutSine;
    eng::Ease CurveHide = eng::Ease::InSine;
    float delay = 0;
    // The animated object is switched on when an open animation starts and off when a close one ends.
    bool needDeactivate = false;
    // The running tween, kept so it can be stopped.
    eng::Tween Tween;

    BaseUIAnimation() = default;

    static void Describe(eng::TypeBuilder<BaseUIAnimation>& b);

    void Init() override;
    // windowRect may be null; callback may be empty. This base animates nothing and reports its end at once,
    // so a window never waits on it.
    virtual void PlayOpenAnimation(eng::RectTransform* windowRect, AnimationCallback callback);
    virtual void PlayCloseAnimation(eng::RectTransform* windowRect, AnimationCallback callback);

    void SetDelay(float d) { delay = d; }
    void ResetDelay() { delay = _defaultDelay; }

    // _target when set, else this animation's own rectangle (fixed at Init).
    eng::RectTransform* CacheRect() const { return _cacheRect; }
    void SetTarget(eng::RectTransform* target) { _target = target; }

    // The engine's destroy hook: a tween still running must not call back into a dead animation.
    void OnDestroy() override;

  private:
    eng::RectTransform* _target = nullptr;
    float _defaultDelay = 0;
    eng::RectTransform* _cacheRect = nullptr;
};
