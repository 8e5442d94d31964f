#pragma once
// A handle to a running tween (or sequence, or delayed call). Handles stay safe after the tween died: every
// call on a dead or empty handle does nothing and the queries answer false/0. Setters return the handle for
// chaining: Move(obj, to, 1).SetEase(Ease::InSine).SetDelay(0.2f).OnComplete([] { ... });
#include <cstdint>

#include "Ease.h"
#include "InlineFunction.h"
#include "TweenOptions.h"

namespace eng {

class GameObject;
class TweenEngine;

class Tween {
  public:
    Tween() = default;

    bool IsActive() const;   // alive: waiting, playing or paused
    bool IsPlaying() const;  // alive and not paused
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    // Waits this long before starting; start values are read when the wait ends. Set before the tween starts.
    Tween& SetDelay(float seconds);
    // loops: total number of rounds (1 plays once), -1 forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The target becomes an offset from the start value (rotations: angles added, turns beyond 360 kept).
    Tween& SetRelative(bool relative = true);
    // Plays from the given value back to the current one.
    Tween& From(bool from = true);
    // Unscaled time ignores the game's time scale.
    Tween& SetUpdate(bool unscaledTime);
    // Any pointer identifying what the tween animates, for kill by target.
    Tween& SetTarget(const void* target);
    // Dies silently with `object` (no callbacks); also its target unless one is set.
    Tween& SetLink(const GameObject& object);

    Tween& OnStart(TweenCallback fn);     // when the delay is over and the tween begins
    Tween& OnUpdate(TweenCallback fn);    // after every step that wrote a value
    Tween& OnComplete(TweenCallback fn);  // after the last round ended (or Complete())
    Tween& OnKill(TweenCallback fn);      // when the tween dies, by completion or by a kill

    // Stops the tween; with complete, first jumps to the end and fires the completion.
    void Kill(bool complete = false);
    // Jumps to the end and fires the completion (the tween dies after).
    void Complete();
    void Pause();
    void Play();

    float Duration() const;  // of one round, without the delay
    float Elapsed() const;   // seconds since it was created, its delay included
    const void* Target() const;

    bool operator==(const Tween& o) const = default;
    std::uint32_t Index() const { return _index; }

  protected:
    friend class TweenEngine;
    friend class Sequence;
    Tween(TweenEngine* engine, std::uint32_t index, std::uint32_t generation)
        : _engine(engine), _index(index), _generation(generation) {}
    // The record's index while the tween is alive, else 0xffffffff.
    std::uint32_t Record() const;
    // The same, after taking the record out of the engine's lane, for calls that change its course.
    std::uint32_t Settled() const;

    TweenEngine* _engine = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace eng
