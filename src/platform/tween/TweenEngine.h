#pragma once
// Runs every tween, sequence and delayed call. Records live in a pool reserved up front (SetCapacity), so
// starting, updating and finishing tweens allocates nothing once the pool is warm. Each engine has one
// (TweenEngine::Of), updated in its tween phase; the tweens of a scene object run in the one of the object's
// engine. One made on its own is driven by hand with Update (tests).
//
// Callbacks may start tweens and kill any tween, their own included, at any time: killed records are only
// recycled after the update (and the callbacks) that killed them have returned.
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "Ease.h"
#include "InlineFunction.h"
#include "Sequence.h"
#include "Tween.h"
#include "TweenLane.h"
#include "TweenOptions.h"
#include "TweenPath.h"
#include "ValueAccess.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace eng {

class Component;
class Engine;
class GameObject;
struct TweenHot;
struct TweenMotion;
struct TweenCold;
enum class RecordKind : std::uint8_t;

struct TweenStats {
    int reserved = 0;        // records reserved by SetCapacity
    int records = 0;         // records in the pool now
    int live = 0;            // alive records, those inside sequences included
    int peakLive = 0;        // most alive at once since the last ResetStats
    int growths = 0;         // storage enlargements past the reservation since the last ResetStats
    long heapCallbacks = 0;  // callables too large for the inline buffers, process-wide, ever
};

class TweenEngine {
  public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The engine's own: updates the tweens once per frame in its tween phase, scaled ones with deltaTime,
    // unscaled ones with unscaledDeltaTime.
    explicit TweenEngine(Engine& engine);

    static TweenEngine& Of(Engine& engine);
    // The one of the engine running `object`'s scene; null while no engine runs it.
    static TweenEngine* Find(const GameObject& object);
    // The one of the engine running `component`'s scene, which must have one.
    static TweenEngine& Of(const Component& component);

    // Reserves room for this many simultaneous tweens and sequences. Never shrinks.
    void SetCapacity(int tweens, int sequences);
    // Advances every playing tween. Tweens started during the update first move on the next one.
    void Update(float scaledDeltaTime, float unscaledDeltaTime);

    // Kills the tweens and sequences whose target is `target`; returns how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    // Drops every tween at once without any callback (tests, shutdown).
    void Clear();

    int ActiveCount()
        const;  // alive tweens, sequences and delayed calls, not counting those inside sequences
    TweenStats Stats() const;
    void ResetStats();

    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    // Creation; the builders of Tweens.h wrap these.
    // A value of `components` floats; `from` may be null to read it through the getter at start.
    Tween CreateValue(ValueAccess access, int components, const float* to, const float* from, float duration);
    Tween CreateVector(GameObject& object, TransformChannel channel, std::uint8_t axes, Vec3 to,
                       float duration);
    // Rotation to `angles`; Fast goes the shortest way (spherical), the other modes as named.
    Tween CreateRotation(GameObject& object, bool local, Vec3 angles, float duration, RotateMode mode);
    Tween CreateRotation(GameObject& object, bool local, Quat to, float duration);
    Tween CreateJump(GameObject& object, bool local, Vec3 to, float power, int jumps, float duration);
    // channel: LocalPosition, LocalScale or LocalRotation (punch in degrees).
    Tween CreatePunch(GameObject& object, TransformChannel channel, Vec3 punch, float duration, int vibrato,
                      float elasticity);
    Tween CreatePath(GameObject& object, bool local, std::span<const Vec3> waypoints, float duration,
                     PathType type, int subdivisions);
    Tween CreateDelayedCall(float seconds, TweenCallback fn, bool unscaled);
    Sequence CreateSequence();

  private:
    friend class Tween;
    friend class Sequence;
    struct Chunk;

    TweenHot& H(std::uint32_t index) const;
    TweenMotion& M(std::uint32_t index) const;
    TweenCold& C(std::uint32_t index) const;
    std::weak_ptr<const void>& Life(std::uint32_t index) const;
    // The index when it names an alive record of that generation, else kNoRecord.
    std::uint32_t Find(std::uint32_t index, std::uint32_t generation) const;
    std::uint32_t Allocate(RecordKind kind, float duration);
    Tween Handle(std::uint32_t index) const;
    void AddChunk(bool counted);
    int AllocatePath();
    void PushActive(std::uint32_t index);
    void Compact();
    // Takes the record out of the lane (if it is in), its clock, ends and setter back into the record.
    void Settle(std::uint32_t index);
    double TimeOf(std::uint32_t index) const;
    bool CanCompact() const { return !_updating && _callbackDepth == 0 && !_compacting; }
    void Release(std::uint32_t index);
    void Discard(std::uint32_t index);
    void NoteGrowth(const char* what);
    TweenPath* PathOf(std::uint32_t index);
    void LinkTo(std::uint32_t index, GameObject& object);

    // Works out every lane entry's clock and eased progress for this frame (see TweenLane::next).
    void AdvanceLane(double scaled, double unscaled);
    // One record's update, every case: its delay, start, rounds, kind, callbacks and end.
    [[gnu::noinline]] void Step(std::uint32_t index, float scaledDeltaTime, float unscaledDeltaTime);
    bool Goto(std::uint32_t index, double time, bool fire);
    bool GotoSequence(std::uint32_t index, double position, bool fire);
    bool Drive(std::uint32_t sequence, float from, float to, bool fire);
    void Rewind(std::uint32_t index);
    void Finish(std::uint32_t index);
    void KillRecord(std::uint32_t index, bool complete);
    void CompleteRecord(std::uint32_t index);
    // Runs a callback of the record from a moved-out copy, so the callback may replace or kill it; `keep`
    // puts it back. False when the record died meanwhile.
    bool Invoke(std::uint32_t index, TweenCallback TweenCold::*which, bool keep);
    void SequenceInsert(std::uint32_t sequence, std::uint32_t child, float at, bool append);

    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::uint32_t _recordCount = 0;
    std::vector<std::uint32_t> _active;  // creation order; the update walks it (kLaneTag: in the lane)
    TweenLane _lane, _spare;             // the spare receives the lane when it is built again
    std::vector<std::uint32_t> _free;
    std::deque<TweenPath> _paths;
    std::vector<int> _freePaths;
    int _reserved = 0;
    int _reservedPaths = 0;
    int _live = 0;
    int _peakLive = 0;
    int _growths = 0;
    int _pendingDead = 0;
    bool _needsCompact = false;
    bool _laneDirty = false;  // holes in the lane, or records waiting to join it
    bool _updating = false;
    bool _compacting = false;
    int _callbackDepth = 0;
    Ease _defaultEase = Ease::OutQuad;

    Engine* _engine = nullptr;  // whose tween phase updates this one
    EventToken _hookToken = 0;
};

}  // namespace eng
