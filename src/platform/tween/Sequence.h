#pragma once
// A timeline of tweens, callbacks and intervals played as one tween. Tweens put into a sequence are driven by
// it: they no longer run on their own, and kill calls on them do nothing (kill the sequence). Build the
// sequence in one go, before it starts (its first update); settings of a tween should be made before it is
// added, since its length is taken when it is added.
#include <utility>

#include "Tween.h"

namespace eng {

class Sequence : public Tween {
  public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // Together with the last appended (or inserted) item.
    Sequence& Join(Tween tween);
    // At `time` seconds from the sequence's start.
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendCallback(TweenCallback fn);
    Sequence& InsertCallback(float time, TweenCallback fn);
    Sequence& AppendInterval(float seconds);
    // Moves everything already in the sequence later by `seconds`.
    Sequence& PrependInterval(float seconds);

    // Length of one round of the timeline.
    float TimelineDuration() const;

    // The shared settings, returning the sequence for chaining. A sequence's ease defaults to Linear.
    Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
    Sequence& SetDelay(float s) { return Chain(Tween::SetDelay(s)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Chain(Tween::SetLoops(loops, type));
    }
    Sequence& SetUpdate(bool unscaled) { return Chain(Tween::SetUpdate(unscaled)); }
    Sequence& SetTarget(const void* target) { return Chain(Tween::SetTarget(target)); }
    Sequence& SetLink(const GameObject& object) { return Chain(Tween::SetLink(object)); }
    Sequence& OnStart(TweenCallback fn) { return Chain(Tween::OnStart(std::move(fn))); }
    Sequence& OnUpdate(TweenCallback fn) { return Chain(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnComplete(TweenCallback fn) { return Chain(Tween::OnComplete(std::move(fn))); }
    Sequence& OnKill(TweenCallback fn) { return Chain(Tween::OnKill(std::move(fn))); }

  private:
    friend class TweenEngine;
    Sequence(TweenEngine* engine, std::uint32_t index, std::uint32_t generation)
        : Tween(engine, index, generation) {}
    Sequence& Chain(Tween&) { return *this; }
};

}  // namespace eng
