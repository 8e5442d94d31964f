#pragma once
// Plays the states of an animator controller on a scene object: float/int/bool/trigger parameters, states
// by hash, cross-fades, playback speed and animation events. It advances in the engine's Update with scaled
// time and moves nothing itself; the renderer reads Pose() to pose the character.
//
// - Play/CrossFade with a hash the controller does not know (0 included, which is what a point without
//   animation keys asks for) keeps the current state and logs one warning per animator and hash.
// - CrossFade's duration is a fraction of the destination state's length. Cross-fading to the state that
//   already plays (or is being faded in) changes nothing. During a fade the current state is the
//   destination; the fading-out state keeps advancing but fires no events.
// - Events: when playback passes an event's normalized time, every enabled component on this object that
//   implements IAnimationEventReceiver gets OnAnimationEvent(function), then onAnimationEvent is raised. A
//   looping state fires each event once per pass, also when one long frame skips past it (at most
//   kMaxPassesPerFrame passes are replayed). An event at time 0 fires when the state is entered.
// - Triggers stay set until a transition that tests them is taken or ResetTrigger clears them.
// - Swapping the controller keeps the values of parameters with the same name and kind, and the current
//   state with its time when the new controller has a state of that name; otherwise the new default state
//   starts. Assigning runtimeAnimatorController directly has the same effect on the next call or frame.
// - Transitions are not tested while a cross-fade runs. Negative speeds count as 0.
// - Deactivating the object pauses the animator; it resumes where it stopped.
#include <cstdint>
#include <string_view>
#include <vector>

#include "AnimatorParameter.h"
#include "AnimatorPose.h"
#include "AnimatorStateInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace eng {

template <class T>
class TypeBuilder;
class AnimatorController;

class Animator : public Component {
  public:
    // Designer fields.
    AnimatorController* runtimeAnimatorController = nullptr;
    float speed = 1;

    // Raised after the receivers on the object, for code that holds the animator from elsewhere.
    Event<Animator, std::string_view> onAnimationEvent;

    static constexpr float kKeepTime = -1;  // Play: keep the time of a state that already plays, else 0
    static constexpr int kMaxPassesPerFrame = 16;

    static void Describe(TypeBuilder<Animator>& b);
    static std::int32_t StringToHash(std::string_view name);

    void SetController(AnimatorController* controller);
    AnimatorController* Controller() const { return runtimeAnimatorController; }

    // Parameters by name or by StableHash(name). Unknown names, and values of another kind, are ignored
    // (one warning per animator and name); getters then return 0 / false.
    void SetFloat(std::string_view name, float value);
    void SetFloat(std::int32_t hash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(std::int32_t hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(std::int32_t hash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(std::int32_t hash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(std::int32_t hash, bool value);
    bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
    bool GetBool(std::int32_t hash) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(std::int32_t hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(std::int32_t hash);
    bool HasParameter(std::int32_t hash) const;

    // States.
    bool HasState(std::int32_t hash) const;
    void Play(std::string_view stateName, float normalizedTime = kKeepTime);
    void Play(std::int32_t stateHash, float normalizedTime = kKeepTime);
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration,
                   float normalizedTimeOffset = 0);
    void CrossFade(std::int32_t stateHash, float normalizedTransitionDuration,
                   float normalizedTimeOffset = 0);
    AnimatorStateInfo GetCurrentStateInfo() const;
    // The state fading out; not valid unless IsInTransition().
    AnimatorStateInfo GetPreviousStateInfo() const;
    bool IsInTransition() const;
    float TransitionProgress() const;  // 0..1, 1 when no fade runs
    AnimatorPose Pose() const;

    // Back to the default state and the default parameter values.
    void Rebind();
    // Binds to its controller now rather than on first use (copies made ready before play).
    void Prepare() const { Bind(); }
    // Advances by `dt` seconds (before the animator's own speed); the engine calls it through Update.
    void Advance(float dt);

    void Update(float dt) override;

  private:
    struct Playing {
        int index = -1;
        std::int32_t hash = 0;
        double time = 0;     // normalized, loops count on
        bool fresh = false;  // entered since the last advance: events at its start time still fire
    };
    struct Value {
        std::int32_t hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;     // Float and Int
        bool b = false;  // Bool and Trigger
    };
    // Runtime state; a copied animator (pools, templates) starts afresh, as copies do.
    struct Runtime {
        const AnimatorController* bound = nullptr;
        unsigned boundVersion = 0;
        std::vector<Value> values;
        Playing current, previous;
        float fadeElapsed = 0, fadeDuration = 0;  // seconds
        unsigned serial = 0;                      // bumped by every state entry and controller change
        std::vector<std::int32_t> warnedStates, warnedParameters;
    };

    void Bind() const;
    void Enter(int index, double time, bool keepIfSame);
    void StartFade(int index, float normalizedDuration, double offset, bool allowSelf);
    int ParamIndex(std::int32_t hash, int kindMask, std::string_view name) const;
    int StateIndexOrWarn(std::int32_t hash, std::string_view name);
    void WarnParameter(std::int32_t hash, std::string_view name, const char* what) const;
    double Rate(int stateIndex) const;
    double Step(const Playing& p, float dt) const;
    void FireEvents(const Playing& p, double from, double to, bool includeStart);
    void Dispatch(std::string_view function);
    void TryTransitions();
    AnimatorStateInfo Info(const Playing& p) const;

    mutable Runtime _rt;
};

}  // namespace eng
