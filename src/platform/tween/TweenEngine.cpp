/*
 * Runs tweens each frame over pooled records. Creators take a record from _free, list it in
 * _active and return a handle of index and generation. Update walks _active: steady value tweens
 * are tagged entries whose clocks and eased progress AdvanceLane has already worked out, the
 * others go through Step and Goto, and a sequence moves its children with Drive. Discard only
 * marks a record dead; Compact later releases it and rebuilds the lane. Tagged entries and lane
 * columns must keep the same order, so compaction waits until no update or callback is running.
 */
#include "TweenEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "EaseCurves.h"
#include "TweenMotion.h"
#include "TweenRecord.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

// An index splits into chunk and slot. With 256 records a chunk, index 600 is chunk 2 (600 >> 8),
// slot 88 (600 & 255).
constexpr std::uint32_t kChunkShift = 8;
constexpr std::uint32_t kChunkSize = 1u << kChunkShift;
// Paths reserved per tween of the reservation, and the waypoints and samples each keeps room for.
constexpr int kTweensPerPath = 4;
constexpr int kPathWaypoints = 16;
constexpr int kPathSubdivisions = 10;
// Lets a tween completed by hand count as finished despite rounding of its end time.
constexpr double kEndEpsilon = 1e-7;
// Marks an entry of the active list whose record is in the lane.
constexpr std::uint32_t kLaneTag = 0x80000000u;

// Two lane entries at once, in vector registers where the target has them (plain values elsewhere).
typedef double Double2 __attribute__((vector_size(16)));
typedef float Float2 __attribute__((vector_size(8)));
// Comparing two Double2 gives -1 where true and 0 where false, so & joins conditions and != 0
// reads one out.
typedef std::int64_t Mask2 __attribute__((vector_size(16)));

// Works out the clock after this frame, whether the frame stays inside the round, and the eased progress, for
// lane entries [begin, end) of one curve and one clock. No calls and no writes but to the lane's own columns:
// the clocks two at a time, the curve without a look at which it is. A hole's clock is NaN, so it is never
// inside.
template <int E>
void AdvanceRun(TweenLane& lane, std::size_t begin, std::size_t end, double dt) {
    constexpr Ease curve = static_cast<Ease>(E);
    const double* const time = lane.time.data();
    const double* const start = lane.start.data();
    const double* const limit = lane.limit.data();
    const float* const duration = lane.duration.data();
    TweenLaneStep* const steps = lane.steps.data();
    const Double2 step = {dt, dt};
    std::size_t p = begin;
    for (; p + 2 <= end; p += 2) {
        Double2 clock, from, last;
        Float2 length;
        // A pair may begin at an odd entry, so it need not lie on a 16-byte boundary; memcpy reads
        // it without that demand.
        std::memcpy(&clock, time + p, sizeof clock);
        std::memcpy(&from, start + p, sizeof from);
        std::memcpy(&last, limit + p, sizeof last);
        std::memcpy(&length, duration + p, sizeof length);
        clock += step;
        const Double2 position = clock - from;
        // A position at or past the limit counts as outside, and so does one below zero after a
        // step back in time. Update sends both through Settle and Step, which handle endings.
        const Mask2 in = (position >= 0.0) & (position < last);
        // Subtracted as doubles and only then narrowed, so a clock that has run for long does not
        // lose its fine steps.
        const Float2 progress = __builtin_convertvector(position, Float2) / length;
        steps[p] = {clock[0], EvaluateCurve(curve, progress[0]), in[0] != 0};
        steps[p + 1] = {clock[1], EvaluateCurve(curve, progress[1]), in[1] != 0};
    }
    // An odd count leaves one entry: five run as two pairs and this one. The arithmetic must match
    // the loop above, or a tween would change its course with its place in the lane.
    if (p < end) {
        const double clock = time[p] + dt;
        const double position = clock - start[p];
        const bool in = position >= 0.0 && position < limit[p];
        steps[p] = {clock, EvaluateCurve(curve, static_cast<float>(position) / duration[p]), in};
    }
}

using AdvanceRunFn = void (*)(TweenLane&, std::size_t, std::size_t, double);

// Lists AdvanceRun for curve 0, 1, 2 and so on, so a curve's number is also its place in the
// table.
template <int... E>
constexpr std::array<AdvanceRunFn, sizeof...(E)> AdvanceRuns(std::integer_sequence<int, E...>) {
    return {&AdvanceRun<E>...};
}

// AdvanceLane looks in here once for a whole run, which spares a choice of curve for each tween.
constexpr auto kAdvanceRuns = AdvanceRuns(std::make_integer_sequence<int, kEaseCount>());

// Works on tagged and plain entries alike. Since the top bit is the tag, record indices must stay
// below 0x80000000.
std::uint32_t Untag(std::uint32_t entry) {
    return entry & ~kLaneTag;
}

// Progress counts forward even in a round that plays backward; callers mirror it with Backward.
// `finished` stays false for endless loops (loops below 0).
struct Round {
    int index = 0;   // the round the position falls in
    float frac = 0;  // progress within it
    bool finished = false;
};

// Filled through a reference: returning the small struct by value went through the stack on every update.
[[gnu::always_inline]] inline void RoundAt(float duration, int loops, double position, Round& r) {
    r = Round{};
    // Without a length there is nothing to divide by: the position is at once the end of the last
    // round. An endless tween stays at the end of round 0 and does not finish.
    if (duration <= 0.0f) {
        r.index = std::max(0, loops - 1);
        r.frac = 1.0f;
        r.finished = loops >= 0;
        return;
    }
    // Example: duration 2 with 3 loops ends at 6, less the epsilon, and gives round 2 with
    // progress 1, not round 3 with progress 0.
    if (loops >= 0 && position >= static_cast<double>(duration) * loops - kEndEpsilon) {
        r.index = std::max(0, loops - 1);
        r.frac = 1.0f;
        r.finished = true;
        return;
    }
    // The end was ruled out above, so with a single round the division alone gives the progress.
    if (loops == 1) {
        r.frac = static_cast<float>(position) / duration;
        return;
    }
    // position is never negative here, so truncation is the floor (and much cheaper than calling it).
    double rounds = position / duration;
    // Example: duration 2 at position 5 makes 2.5 rounds, so round 2 with progress 0.5.
    r.index = static_cast<int>(rounds);
    r.frac = std::clamp(static_cast<float>(rounds - r.index), 0.0f, 1.0f);
    return;
}

// Odd rounds of a Yoyo run back: 0 and 2 go forward, 1 and 3 backward.
bool Backward(const TweenHot& h, int round) {
    return h.loopType == LoopType::Yoyo && (round & 1);
}

}  // namespace

// Each kind of data has its own array, so stepping through hot records does not drag callbacks and
// links into the cache. A chunk is a separate allocation that stays put when others are added, so
// references from H, M and C, and the motion pointers in the lane, outlive growth.
struct TweenEngine::Chunk {
    TweenHot hot[kChunkSize];
    alignas(64) TweenMotion motion[kChunkSize];
    std::weak_ptr<const void> life[kChunkSize];
    TweenCold cold[kChunkSize];
};

// A modest default so tools and tests run without a reservation; the game reserves its own numbers.
TweenEngine::TweenEngine() {
    SetCapacity(200, 50);
}

TweenEngine::TweenEngine(Engine& engine) : TweenEngine() {
    _engine = &engine;
    Engine* e = &engine;
    // The hook captures `this`, so the destructor has to remove it by its token. Its own argument
    // is ignored, because Update needs the unscaled time as well.
    _hookToken = engine.AddPhaseHook(Engine::Phase::Tweens, [this, e](float) {
        Time& t = e->time();
        Update(t.deltaTime, t.unscaledDeltaTime);
    });
}

TweenEngine::~TweenEngine() {
    // Made by its engine, it goes with it, while the engine still holds the hook. Setters held by live
    // records are let go here.
    if (_engine) _engine->RemovePhaseHook(_hookToken);
    // A payload holds either a setter or an ObjectTarget, and the kind tells which. Release puts
    // the ObjectTarget back, so destroying a setter is right for Value records and no others.
    for (std::uint32_t i = 0; i < _recordCount; ++i)
        if (H(i).kind == RecordKind::Value) std::destroy_at(&M(i).payload.setter);
}

TweenEngine& TweenEngine::Of(Engine& engine) {
    return engine.Service<TweenEngine>();
}

// Gives null for an object without an engine, where the Of overloads return a reference.
TweenEngine* TweenEngine::Find(const GameObject& object) {
    Engine* engine = object.engine();
    return engine ? &Of(*engine) : nullptr;
}

TweenEngine& TweenEngine::Of(const Component& component) {
    return Of(component.RunningEngine());
}

// ---- storage
// ------------------------------------------------------------------------------------------------

TweenHot& TweenEngine::H(std::uint32_t index) const {
    // The index is not checked here or in M, C and Life: it must be below _recordCount. Handles
    // coming from outside go through Find first.
    return _chunks[index >> kChunkShift]->hot[index & (kChunkSize - 1)];
}
TweenMotion& TweenEngine::M(std::uint32_t index) const {
    return _chunks[index >> kChunkShift]->motion[index & (kChunkSize - 1)];
}
TweenCold& TweenEngine::C(std::uint32_t index) const {
    return _chunks[index >> kChunkShift]->cold[index & (kChunkSize - 1)];
}
std::weak_ptr<const void>& TweenEngine::Life(std::uint32_t index) const {
    return _chunks[index >> kChunkShift]->life[index & (kChunkSize - 1)];
}

// Both state and generation must match. Example: a handle to slot 5 with generation 3 stops
// matching when Discard makes it 4, and Release makes it 5, so a new tween in that slot is not
// mistaken for the old one.
std::uint32_t TweenEngine::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= _recordCount) return kNoRecord;
    const TweenHot& h = H(index);
    return h.state == RecordState::Alive && h.generation == generation ? index : kNoRecord;
}

Tween TweenEngine::Handle(std::uint32_t index) const {
    return Tween(const_cast<TweenEngine*>(this), index, H(index).generation);
}

// Growth is not a failure: the storage is still added. The count and the warning show that the
// reservation was too small.
void TweenEngine::NoteGrowth(const char* what) {
    ++_growths;
    Log::Warning(std::string("Tween storage grew past its reservation: ") + what);
}

// `counted` is false while SetCapacity builds the reservation itself. Example: a reservation of
// 250 gets 256 records; the next chunk would make 512, which is more than 250, and is noted.
void TweenEngine::AddChunk(bool counted) {
    if (counted && _recordCount + kChunkSize > static_cast<std::uint32_t>(_reserved))
        NoteGrowth(("records " + std::to_string(_recordCount + kChunkSize)).c_str());
    _chunks.push_back(std::make_unique<Chunk>());
    std::uint32_t first = _recordCount;
    _recordCount += kChunkSize;
    // One place per record in both lists, so freeing a record or starting a tween normally
    // allocates nothing.
    if (_free.capacity() < _recordCount) _free.reserve(_recordCount);
    if (_active.capacity() < _recordCount) _active.reserve(_recordCount);
    // Lowest indices are handed out first.
    for (std::uint32_t i = _recordCount; i > first; --i) _free.push_back(i - 1);
}

// Raises the reservation and does not lower it; negative counts are taken as 0. Records come in
// whole chunks, so 200 tweens and 50 sequences reserve 250 and create 256.
void TweenEngine::SetCapacity(int tweens, int sequences) {
    int total = std::max(0, tweens) + std::max(0, sequences);
    _reserved = std::max(_reserved, total);
    while (_recordCount < static_cast<std::uint32_t>(_reserved)) AddChunk(false);
    _active.reserve(_recordCount);
    _free.reserve(_recordCount);
    // Asked for more from within a callback, the lane is left alone; Compact makes room in _spare
    // before its next rebuild.
    if (CanCompact()) {
        // The lane's columns never move while an update reads them.
        _lane.Reserve(_recordCount);
        _spare.Reserve(_recordCount);
    }
    // Example: 200 tweens reserve 50 paths. Small reservations still get 8.
    int paths = std::max(8, tweens / kTweensPerPath);
    _reservedPaths = std::max(_reservedPaths, paths);
    while (static_cast<int>(_paths.size()) < _reservedPaths) {
        _paths.emplace_back().Reserve(kPathWaypoints, kPathSubdivisions);
        _freePaths.push_back(static_cast<int>(_paths.size()) - 1);
    }
    _freePaths.reserve(_paths.size());
}

// Adds a single path when no slot is free. Release gives the slot back by the number stored in the
// record.
int TweenEngine::AllocatePath() {
    if (_freePaths.empty()) {
        if (static_cast<int>(_paths.size()) >= _reservedPaths && _reservedPaths > 0) NoteGrowth("paths");
        _paths.emplace_back().Reserve(kPathWaypoints, kPathSubdivisions);
        _freePaths.push_back(static_cast<int>(_paths.size()) - 1);
    }
    int slot = _freePaths.back();
    _freePaths.pop_back();
    return slot;
}

// Null for records of other kinds and for a path record without a slot.
TweenPath* TweenEngine::PathOf(std::uint32_t index) {
    const TweenHot& h = H(index);
    if (h.kind != RecordKind::Path) return nullptr;
    int slot = M(index).object().path;
    return slot >= 0 ? &_paths[static_cast<std::size_t>(slot)] : nullptr;
}

void TweenEngine::PushActive(std::uint32_t index) {
    if (_active.size() == _active.capacity()) NoteGrowth("active list");
    _active.push_back(index);
}

// Dead records return to _free only through compaction, so that is tried before the storage grows.
// The record comes fresh from a new chunk or from Release, so only the fields that differ from the
// defaults are set here.
std::uint32_t TweenEngine::Allocate(RecordKind kind, float duration) {
    if (_free.empty() && _pendingDead > 0 && CanCompact()) Compact();
    if (_free.empty()) AddChunk(true);
    std::uint32_t index = _free.back();
    _free.pop_back();
    TweenHot& h = H(index);
    h.state = RecordState::Alive;
    h.kind = kind;
    // A sequence's ease bends its whole timeline, so the default ease must not reach it and shift
    // its children's timing.
    h.ease = static_cast<std::uint8_t>(
        kind == RecordKind::Sequence || kind == RecordKind::Call ? Ease::Linear : _defaultEase);
    h.duration = std::max(0.0f, duration);
    PushActive(index);
    ++_live;
    _peakLive = std::max(_peakLive, _live);
    return index;
}

// Puts every part of the record back to its fresh state; only what a record can have set is touched.
void TweenEngine::Release(std::uint32_t index) {
    TweenCold& c = C(index);
    // Children go first. `next` is read before the child's release, which resets its links.
    for (std::uint32_t k = c.firstChild; k != kNoRecord;) {
        std::uint32_t next = C(k).next;
        Release(k);
        k = next;
    }
    TweenHot& h = H(index);
    TweenMotion& m = M(index);
    // Trades the setter for a new ObjectTarget in the same memory. Creators of the other kinds
    // assign to object() without constructing it, so a free record must already hold one.
    if (h.kind == RecordKind::Value) {
        std::destroy_at(&m.payload.setter);
        new (&m.payload.object) ObjectTarget();
    } else {
        if (h.kind == RecordKind::Path && m.object().path >= 0) _freePaths.push_back(m.object().path);
        m.object() = ObjectTarget();
    }
    std::fill(m.from, m.from + 4, 0.0f);
    std::fill(m.to, m.to + 4, 0.0f);
    if (h.Has(kLinked)) Life(index).reset();
    c.target = nullptr;
    c.getter.Reset();
    c.onStart.Reset();
    c.onUpdate.Reset();
    c.onComplete.Reset();
    c.onKill.Reset();
    c.parent = c.firstChild = c.lastChild = c.next = c.prev = kNoRecord;
    c.seqStart = c.lastStart = c.seqPos = 0;
    c.seqLoop = 0;
    // Carried over the reset below: if it began again from its default, an old handle could match
    // a later tween in this slot.
    std::uint32_t generation = h.generation + 1;
    h = TweenHot{};
    h.generation = generation;
    _free.push_back(index);
    --_live;
}

// Ends a record for its handles at once, children included, but leaves its memory and callbacks
// until Compact. Code further up the stack can therefore still read it, and KillRecord can still
// fire onKill. No callback is fired here, and a second call does nothing.
void TweenEngine::Discard(std::uint32_t index) {
    TweenHot& h = H(index);
    if (h.state != RecordState::Alive) return;
    Settle(index);
    h.state = RecordState::Dead;
    ++h.generation;
    for (std::uint32_t k = C(index).firstChild; k != kNoRecord; k = C(k).next) Discard(k);
    // Children are released with their sequence, so only records that compaction frees by
    // themselves are counted.
    if (!h.Has(kNested)) ++_pendingDead;
    _needsCompact = true;
}

// Keeps the surviving entries of _active in order while closing the gaps. lanePos counts the
// tagged entries passed, which makes it the lane column of the current one. When the lane is
// dirty, its survivors and the newcomers are gathered in _spare, which is then swapped in.
void TweenEngine::Compact() {
    _compacting = true;
    const bool rebuild = _laneDirty;
    if (rebuild) {
        _spare.Clear();
        _spare.Reserve(_recordCount);
    }
    std::size_t w = 0, lanePos = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        std::uint32_t entry = _active[i];
        const std::uint32_t index = Untag(entry);
        TweenHot& h = H(index);
        if (entry & kLaneTag) {
            // Without holes or newcomers the lane stays as it is, in step with the tagged entries kept here.
            if (!rebuild) {
                _active[w++] = entry;
                continue;
            }
            const std::size_t at = lanePos++;
            if (_lane.record[at] != kNoRecord) {
                // Taken before the entry is added, while the size is still the column it will get.
                // Settle and TimeOf find the clock through it.
                C(index).lanePos = static_cast<std::uint32_t>(_spare.size());
                _spare.Take(_lane, at, h.ease, h.Has(kUnscaled), kEndEpsilon);
                _active[w++] = entry;
                continue;
            }
            entry = index;  // a hole: the record left the lane and is an ordinary one again
        }
        // A child that comes after its sequence was released in this same pass has already lost
        // kNested and reads Free, hence both tests.
        if (h.Has(kNested) || h.state == RecordState::Free)
            continue;  // sequences own and free their children
        if (h.state == RecordState::Dead) {
            Release(index);
            continue;
        }
        // Records join at the end of _spare and are tagged in the same step, which keeps both
        // orders equal. One that a setter took out of the lane can rejoin right here.
        if (rebuild && h.Steadiness() == kSteadyValue && M(index).payload.setter) {
            C(index).lanePos = static_cast<std::uint32_t>(_spare.size());
            _spare.Push(h.time, h.delay, h.duration, h.ease, h.Has(kUnscaled), &M(index), index, kEndEpsilon);
            h.Set(kInLane, true);
            entry = index | kLaneTag;
        }
        _active[w++] = entry;
    }
    _active.resize(w);
    if (rebuild) {
        std::swap(_lane, _spare);
        _spare.Clear();
        _laneDirty = false;
    }
    _pendingDead = 0;
    _needsCompact = false;
    _compacting = false;
}

// Takes a record out of the lane. The lane's clock is the current one, so it is written back
// first. The entry becomes a hole instead of being closed up, because Update may be walking the
// columns; the next compaction removes it.
void TweenEngine::Settle(std::uint32_t index) {
    TweenHot& h = H(index);
    if (!h.Has(kInLane)) return;
    const std::uint32_t at = C(index).lanePos;
    h.time = _lane.time[at];
    _lane.record[at] = kNoRecord;
    _lane.time[at] = std::numeric_limits<double>::quiet_NaN();
    // The NaN only works from the next AdvanceLane on. This frame's steps are already worked out,
    // so this one must be called off by hand.
    _lane.steps[at].inside = 0;
    h.Set(kInLane, false);
    _laneDirty = true;
    _needsCompact = true;
}

// While a record is in the lane its own `time` is stale, and the lane's column counts.
double TweenEngine::TimeOf(std::uint32_t index) const {
    const TweenHot& h = H(index);
    return h.Has(kInLane) ? _lane.time[C(index).lanePos] : h.time;
}

// Silent, unlike KillAll: neither onComplete nor onKill is fired. Nested tweens are skipped
// because they go with their sequence.
void TweenEngine::Clear() {
    for (std::uint32_t entry : _active)
        if (!H(Untag(entry)).Has(kNested)) Discard(Untag(entry));
    if (CanCompact()) Compact();
}

// ---- queries
// ------------------------------------------------------------------------------------------------

int TweenEngine::ActiveCount() const {
    // A sequence of three tweens counts as one, and dead records waiting for compaction do not
    // count. _live differs: it includes both until Release.
    int n = 0;
    for (std::uint32_t entry : _active) {
        const TweenHot& h = H(Untag(entry));
        if (h.state == RecordState::Alive && !h.Has(kNested)) ++n;
    }
    return n;
}

TweenStats TweenEngine::Stats() const {
    TweenStats s;
    s.reserved = _reserved;
    s.records = static_cast<int>(_recordCount);
    s.live = _live;
    s.peakLive = _peakLive;
    s.growths = _growths;
    // This counter is shared by the whole program, not kept per engine, and ResetStats leaves it
    // as it is.
    s.heapCallbacks = detail::inlineFunctionHeapFallbacks;
    return s;
}

void TweenEngine::ResetStats() {
    _growths = 0;
    // The peak starts again from the present count, since those records are still in use.
    _peakLive = _live;
}

// ---- the update
// ---------------------------------------------------------------------------------------------

bool TweenEngine::Invoke(std::uint32_t index, TweenCallback TweenCold::*which, bool keep) {
    // The callback is moved out before the call, so it may replace its own slot without destroying
    // itself while it runs. `keep` puts it back for callbacks that can fire again, such as
    // onUpdate. An empty slot counts as success. False means that the record died during the call,
    // and the caller must then leave it alone.
    TweenCold& c = C(index);
    if (!(c.*which)) return true;
    std::uint32_t generation = H(index).generation;
    TweenCallback fn = std::move(c.*which);
    ++_callbackDepth;
    fn();
    --_callbackDepth;
    // Record memory stays put until compaction, which waits for the callbacks; only the slot may have been
    // given a new callback meanwhile.
    if (keep && !(c.*which)) c.*which = std::move(fn);
    return H(index).generation == generation;
}

// Compacts, works out the whole lane, then walks _active once in order. A call from within a
// running update returns at once, because the walk and its column pointers could not bear a second
// one.
void TweenEngine::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    if (_updating) return;
    if (_needsCompact && CanCompact()) Compact();
    _updating = true;
    const double scaled = scaledDeltaTime, unscaled = unscaledDeltaTime;
    // The lane's columns stay where they are until the next compaction, which waits for the update.
    double* const laneTime = _lane.time.data();
    const TweenMotion* const* const laneMotion = _lane.motion.data();
    const TweenLaneStep* const laneSteps = _lane.steps.data();
    AdvanceLane(scaled, unscaled);
    std::size_t lanePos = 0;
    // Fixed before the walk, so tweens started by a setter or callback take their first step in
    // the next frame.
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Read every round: a setter or callback may start tweens, which can move the list.
        const std::uint32_t entry = _active[i];
        if (entry & kLaneTag) {
            const std::size_t p = lanePos++;
            const TweenLaneStep& step = laneSteps[p];
            if (step.inside) {
                // What Step does for a free value in its one round, not ending this frame.
                laneTime[p] = step.next;
                const float e = step.eased;
                const TweenMotion& m = *laneMotion[p];
                // All four floats in one vector operation; the setter reads only its own.
                TweenLanes from, to;
                std::memcpy(&from, m.from, sizeof from);
                std::memcpy(&to, m.to, sizeof to);
                // At full progress the end value is passed as it is, since the sum could miss it
                // by rounding.
                m.payload.setter(e == 1.0f ? to : from + (to - from) * e);
                continue;
            }
            // Its last frame (or a step back in time), or it left the lane: the full way.
            if (_lane.record[p] != kNoRecord) Settle(Untag(entry));
        }
        // A lane entry that comes here has had its clock written back without this frame's time,
        // so Step adds the frame exactly once.
        Step(Untag(entry), scaledDeltaTime, unscaledDeltaTime);
    }
    _updating = false;
    // Releases what died during the walk, and lets tweens that have become steady into the lane
    // for the next frame.
    if (_needsCompact && CanCompact()) Compact();
}

// A run is a stretch of entries with the same curve and the same clock. A curve number outside the
// table falls back to entry 0. This must come before the walk, which reads the steps worked out
// here.
void TweenEngine::AdvanceLane(double scaled, double unscaled) {
    for (const TweenLaneRun& run : _lane.runs)
        kAdvanceRuns[run.ease < kEaseCount ? run.ease : 0](_lane, run.begin, run.end,
                                                           run.unscaled ? unscaled : scaled);
}

// Moves one record by one frame. Dead and paused records are left alone, and nested ones too,
// since their sequence sets their time. The link is tested before anything is written, because the
// object's transform is reached through a plain pointer.
void TweenEngine::Step(std::uint32_t index, float scaledDeltaTime, float unscaledDeltaTime) {
    TweenHot& h = H(index);
    if (h.state != RecordState::Alive || (h.flags & (kNested | kPaused))) return;
    if (h.Has(kLinked) && Life(index).expired()) {
        Discard(index);  // its object is gone: silently, no callback may touch it
        return;
    }
    float dt = h.Has(kUnscaled) ? unscaledDeltaTime : scaledDeltaTime;
    std::uint32_t generation = h.generation;
    double time = h.time + dt;
    bool finished;
    if ((h.flags & (kStarted | kHasOnUpdate)) == kStarted && h.kind != RecordKind::Sequence &&
        !(time < h.delay)) {
        // A started tween without update callback: what Goto does, without its start.
        h.time = time;
        double position = time - h.delay;
        float e;
        int roundIndex = 0;
        if (h.loops == 1) {
            // A duration of 0 finishes at once, and testing it first keeps the division below from
            // being reached.
            finished = h.duration <= 0.0f || position >= static_cast<double>(h.duration) - kEndEpsilon;
            e = EvaluateCurve(h.EaseCurve(), finished ? 1.0f : static_cast<float>(position) / h.duration);
        } else {
            Round round;
            RoundAt(h.duration, h.loops, position, round);
            e = EvaluateCurve(h.EaseCurve(), Backward(h, round.index) ? 1.0f - round.frac : round.frac);
            roundIndex = h.loopType == LoopType::Incremental ? round.index : 0;
            finished = round.finished;
        }
        ApplyValue(h, M(index), h.kind == RecordKind::Path ? PathOf(index) : nullptr, e, roundIndex);
    } else {
        finished = Goto(index, time, true);
    }
    // Code run while the value was written may have killed the tween; finishing it now would fire
    // the callbacks of a dead one.
    if (h.generation != generation) return;
    if (finished)
        Finish(index);
    else if (h.Steadiness() == kSteadyValue && M(index).payload.setter)
        _laneDirty = _needsCompact = true;  // joins the lane at the next compaction
}

// Puts a child that had begun back to its start value, without callbacks. kStarted stays set, so
// the captured start values are used again and onStart does not fire a second time. A nested
// sequence drives its own children back to 0 and forgets its round.
void TweenEngine::Rewind(std::uint32_t index) {
    TweenHot& h = H(index);
    if (!h.Has(kStarted)) return;
    if (h.kind == RecordKind::Sequence) {
        TweenCold& c = C(index);
        Drive(index, c.seqPos, 0.0f, false);
        c.seqPos = 0;
        c.seqLoop = 0;
    } else {
        ApplyValue(h, M(index), PathOf(index), 0.0f, 0);
    }
}

// Places a record at an absolute time, counted with its delay, and writes the value for it. A
// child's time is counted from its place in the sequence. True means finished and still alive;
// false covers both not finished and killed on the way, so callers compare generations to tell
// them apart. Without `fire` no callback is called.
bool TweenEngine::Goto(std::uint32_t index, double time, bool fire) {
    TweenHot& h = H(index);
    h.time = time;
    if (time < h.delay) {
        if (h.Has(kNested)) Rewind(index);  // a sequence playing back or restarting puts it back at its start
        return false;
    }
    std::uint32_t generation = h.generation;
    if (!h.Has(kStarted)) {
        // Set before onStart is called, so that setters used in that callback already find a
        // started tween.
        h.Set(kStarted, true);
        CaptureStart(h, M(index), C(index), PathOf(index));
        if (fire && !Invoke(index, &TweenCold::onStart, false)) return false;
    }
    double position = time - h.delay;
    if (h.kind == RecordKind::Sequence) return GotoSequence(index, position, fire);
    Round round;
    RoundAt(h.duration, h.loops, position, round);
    float e = EvaluateCurve(h.EaseCurve(), Backward(h, round.index) ? 1.0f - round.frac : round.frac);
    ApplyValue(h, M(index), h.kind == RecordKind::Path ? PathOf(index) : nullptr, e,
               h.loopType == LoopType::Incremental ? round.index : 0);
    if (fire && h.Has(kHasOnUpdate) && !Invoke(index, &TweenCold::onUpdate, true)) return false;
    return round.finished && h.generation == generation;
}

// Turns a position into a place on the timeline through the round and the sequence's ease, then
// drives the children there from seqPos, where the last call left them. An ease that swings back
// makes the target smaller than seqPos, and Drive then runs backwards.
bool TweenEngine::GotoSequence(std::uint32_t index, double position, bool fire) {
    TweenHot& h = H(index);
    TweenCold& c = C(index);
    std::uint32_t generation = h.generation;
    const float length = h.duration;
    Round round;
    RoundAt(length, h.loops, position, round);
    bool backward = Backward(h, round.index);
    float target = length * EvaluateCurve(h.EaseCurve(), backward ? 1.0f - round.frac : round.frac);
    // Example with length 2, from 1.8 in round 0 to 0.3 in round 1. Restart drives 1.8 to 2 with
    // callbacks, 2 to 0 silently, then 0 to 0.3. Yoyo begins round 1 at 2, where round 0 ended, so
    // there is no silent move and it goes on from 2 to 1.7.
    if (round.index != c.seqLoop) {
        // Finish the round it was in, then move (silently) to where the new round begins.
        float end = Backward(h, c.seqLoop) ? 0.0f : length;
        if (!Drive(index, c.seqPos, end, fire)) return false;
        float begin = backward ? length : 0.0f;
        if (begin != end && !Drive(index, end, begin, false)) return false;
        c.seqPos = begin;
        c.seqLoop = round.index;
    }
    if (!Drive(index, c.seqPos, target, fire)) return false;
    // Written only after Drive succeeded; when it fails, the sequence is dead and must not be
    // touched.
    c.seqPos = target;
    if (fire && h.Has(kHasOnUpdate) && !Invoke(index, &TweenCold::onUpdate, true)) return false;
    return round.finished && h.generation == generation;
}

// Moves the children from one place on the timeline to another: forwards in the order they were
// added, backwards in reverse, so that the earliest child writes last and its start value wins.
// False means the sequence died or a child's callback ended that child, and the caller stops.
bool TweenEngine::Drive(std::uint32_t sequence, float from, float to, bool fire) {
    const TweenHot& s = H(sequence);
    std::uint32_t generation = s.generation;
    if (to >= from) {
        for (std::uint32_t k = C(sequence).firstChild; k != kNoRecord; k = C(k).next) {
            TweenHot& kh = H(k);
            const TweenCold& kc = C(k);
            // kDone keeps a child from completing twice in a round; a move backwards clears it.
            // kGone stays until the record is released.
            if (kh.Has(kGone) || kh.Has(kDone) || kc.seqStart > to) continue;
            if (kh.Has(kLinked) && Life(k).expired()) {
                // Only marked, not discarded: the child remains linked in the sequence's list,
                // which frees it later.
                kh.Set(kGone, true);
                continue;
            }
            bool finished = Goto(k, static_cast<double>(to) - kc.seqStart, fire);
            if (s.generation != generation) return false;
            if (finished && !kh.Has(kDone)) {
                // Marked before the callback runs. The callback is kept, because a looping
                // sequence completes the child again in its next round.
                kh.Set(kDone, true);
                if (fire && !Invoke(k, &TweenCold::onComplete, true)) return false;
                if (s.generation != generation) return false;
            }
        }
        return true;
    }
    // Backwards: only what has begun can change; callbacks stay quiet.
    for (std::uint32_t k = C(sequence).lastChild; k != kNoRecord; k = C(k).prev) {
        TweenHot& kh = H(k);
        const TweenCold& kc = C(k);
        if (kh.Has(kGone) || !kh.Has(kStarted)) continue;
        float end = kc.seqStart + kh.Span();
        // The target is still past this child's end, so its final value stands and it stays done.
        if (to > end) continue;
        if (kh.Has(kLinked) && Life(k).expired()) {
            kh.Set(kGone, true);
            continue;
        }
        Goto(k, static_cast<double>(to) - kc.seqStart, false);
        if (s.generation != generation) return false;
        // Example: a child from 0 to 1 is still done at 1. A callback placed at 1 has no length,
        // so there the second test leaves it undone and it fires again on the way forward.
        kh.Set(kDone, to >= end && to > kc.seqStart);
    }
    return true;
}

// Fires onComplete, then onKill, and discards the record. While kFinishing is set, Kill and
// Complete called from these callbacks do nothing, so neither fires twice. Clear still works from
// there; Invoke then reports the death and the rest is skipped.
void TweenEngine::Finish(std::uint32_t index) {
    H(index).Set(kFinishing, true);
    if (!Invoke(index, &TweenCold::onComplete, false)) return;
    if (!Invoke(index, &TweenCold::onKill, false)) return;
    H(index).Set(kFinishing, false);
    Discard(index);
}

void TweenEngine::CompleteRecord(std::uint32_t index) {
    TweenHot& h = H(index);
    if (h.Has(kNested) || h.Has(kFinishing) || h.state != RecordState::Alive) return;
    Settle(index);
    // An endless tween ends with the round it is in. Example: duration 2 at position 5 is in round
    // 2, so loops becomes 3 and the end is 6. During the delay this gives one round.
    if (h.loops < 0) {
        Round now;
        RoundAt(h.duration, -1, std::max(0.0, h.time - h.delay), now);
        h.loops = now.index + 1;
    }
    double end = h.delay + static_cast<double>(h.duration) * h.loops;
    std::uint32_t generation = h.generation;
    // Takes the later of the two times, so completing does not turn the clock back.
    Goto(index, std::max(end, h.time), true);
    if (h.generation != generation) return;
    Finish(index);
}

void TweenEngine::KillRecord(std::uint32_t index, bool complete) {
    const TweenHot& h = H(index);
    if (h.Has(kNested) || h.Has(kFinishing) || h.state != RecordState::Alive) return;
    if (complete) {
        CompleteRecord(index);
        return;
    }
    // Discarded before onKill, so the callback already finds a dead handle. The callback itself is
    // still in the cold part, which is emptied by compaction.
    Discard(index);
    Invoke(index, &TweenCold::onKill, false);
}

// A null target matches nothing; otherwise it would hit every tween that has no target. Nested
// tweens are not matched, since only their sequence can be killed.
int TweenEngine::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Tweens started by the callbacks of this loop lie past n and are spared. Entries are read by
    // index because the list can move when it grows.
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t index = Untag(_active[i]);
        const TweenHot& h = H(index);
        if (h.state != RecordState::Alive || (h.flags & (kNested | kFinishing)) || C(index).target != target)
            continue;
        KillRecord(index, complete);
        ++killed;
    }
    if (_needsCompact && CanCompact()) Compact();
    return killed;
}

// Fires onKill for each tween it ends, and onComplete before it when `complete` is set, where
// Clear fires nothing. Sequences take their children along.
int TweenEngine::KillAll(bool complete) {
    int killed = 0;
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t index = Untag(_active[i]);
        const TweenHot& h = H(index);
        if (h.state != RecordState::Alive || (h.flags & (kNested | kFinishing))) continue;
        KillRecord(index, complete);
        ++killed;
    }
    if (_needsCompact && CanCompact()) Compact();
    return killed;
}

// ---- creation
// -----------------------------------------------------------------------------------------------

namespace {
void StoreVec(float* a, Vec3 v) {
    a[0] = v.x, a[1] = v.y, a[2] = v.z;
}
}  // namespace

// The transform is a plain pointer and does not keep the object alive. The life token is what
// tells Step and Drive to stop before it is used, so both must be set together.
void TweenEngine::LinkTo(std::uint32_t index, GameObject& object) {
    M(index).object().transform = &object.transform();
    C(index).target = &object;
    Life(index) = object.LifeToken();
    H(index).Set(kLinked, true);
}

Tween TweenEngine::CreateValue(ValueAccess access, int components, const float* to, const float* from,
                               float duration) {
    std::uint32_t index = Allocate(RecordKind::Value, duration);
    TweenHot& h = H(index);
    TweenMotion& m = M(index);
    // For values `axes` is a number of floats from 1 to 4, while CreateVector stores a mask of
    // axes in it.
    h.axes = static_cast<std::uint8_t>(std::clamp(components, 1, 4));
    for (int i = 0; i < h.axes; ++i) m.to[i] = to[i];
    if (from) {
        h.Set(kHasFrom, true);
        for (int i = 0; i < h.axes; ++i) m.from[i] = from[i];
    }
    // Built in place over the record's ObjectTarget. From here on the kind must stay Value, so
    // that Release destroys the setter.
    new (&m.payload.setter) ValueAccess::Setter(std::move(access.set));
    C(index).getter = std::move(access.get);
    return Handle(index);
}

Tween TweenEngine::CreateVector(GameObject& object, TransformChannel channel, std::uint8_t axes, Vec3 to,
                                float duration) {
    std::uint32_t index = Allocate(RecordKind::Vector, duration);
    LinkTo(index, object);
    TweenHot& h = H(index);
    h.channel = channel;
    h.axes = axes & kAxisAll;
    StoreVec(M(index).to, to);
    return Handle(index);
}

Tween TweenEngine::CreateRotation(GameObject& object, bool local, Vec3 angles, float duration,
                                  RotateMode mode) {
    // Both axis-adding modes share one kind; kWorldAxes tells them apart.
    RecordKind kind = mode == RotateMode::Fast            ? RecordKind::Slerp
                      : mode == RotateMode::FastBeyond360 ? RecordKind::Euler
                                                          : RecordKind::AxisAdd;
    std::uint32_t index = Allocate(kind, duration);
    LinkTo(index, object);
    TweenHot& h = H(index);
    TweenMotion& m = M(index);
    h.channel = local ? TransformChannel::LocalRotation : TransformChannel::Rotation;
    h.Set(kWorldAxes, mode == RotateMode::WorldAxisAdd);
    StoreVec(m.to, angles);
    // The target rotation waits in `from` until the start reads the current one (see CaptureStart).
    if (kind == RecordKind::Slerp) {
        Quat q = Quat::Euler(angles);
        m.from[0] = q.x, m.from[1] = q.y, m.from[2] = q.z, m.from[3] = q.w;
    }
    return Handle(index);
}

// Goes through the version for angles, then overwrites the stashed target with the exact
// quaternion, so the detour over angles cannot alter it. This works because the start, which uses
// the stash, comes with a later step.
Tween TweenEngine::CreateRotation(GameObject& object, bool local, Quat to, float duration) {
    Tween t = CreateRotation(object, local, to.EulerAngles(), duration, RotateMode::Fast);
    float* stash = M(t.Index()).from;
    stash[0] = to.x, stash[1] = to.y, stash[2] = to.z, stash[3] = to.w;
    return t;
}

Tween TweenEngine::CreateJump(GameObject& object, bool local, Vec3 to, float power, int jumps,
                              float duration) {
    std::uint32_t index = Allocate(RecordKind::Jump, duration);
    LinkTo(index, object);
    H(index).channel = local ? TransformChannel::LocalPosition : TransformChannel::Position;
    TweenMotion& m = M(index);
    StoreVec(m.to, to);
    m.object().power = power;
    // 0 or fewer jumps are taken as one.
    m.object().count = std::max(1, jumps);
    return Handle(index);
}

Tween TweenEngine::CreatePunch(GameObject& object, TransformChannel channel, Vec3 punch, float duration,
                               int vibrato, float elasticity) {
    std::uint32_t index = Allocate(RecordKind::Punch, duration);
    LinkTo(index, object);
    H(index).channel = channel;
    TweenMotion& m = M(index);
    StoreVec(m.to, punch);
    // Punches reuse the jump's fields: `power` holds the elasticity, limited to 0 to 1, and
    // `count` the half swings.
    m.object().power = std::clamp(elasticity, 0.0f, 1.0f);
    m.object().count = PunchHalfSwings(duration, vibrato);
    return Handle(index);
}

Tween TweenEngine::CreatePath(GameObject& object, bool local, std::span<const Vec3> waypoints, float duration,
                              PathType type, int subdivisions) {
    std::uint32_t index = Allocate(RecordKind::Path, duration);
    int slot = AllocatePath();
    LinkTo(index, object);
    H(index).channel = local ? TransformChannel::LocalPosition : TransformChannel::Position;
    M(index).object().path = slot;
    // Taken only after AllocatePath, which may have added to _paths.
    TweenPath& path = _paths[static_cast<std::size_t>(slot)];
    path.SetWaypoints(waypoints, type, subdivisions);
    if (path.Grew()) NoteGrowth("path waypoints");
    return Handle(index);
}

// The wait is the record's duration, not its delay, and `fn` is its completion. With 0 seconds it
// fires on its first step.
Tween TweenEngine::CreateDelayedCall(float seconds, TweenCallback fn, bool unscaled) {
    std::uint32_t index = Allocate(RecordKind::Call, seconds);
    H(index).Set(kUnscaled, unscaled);
    C(index).onComplete = std::move(fn);
    return Handle(index);
}

Sequence TweenEngine::CreateSequence() {
    // Begins without a length; inserted items and intervals stretch it. Left empty, it finishes on
    // its first step.
    std::uint32_t index = Allocate(RecordKind::Sequence, 0.0f);
    return Sequence(this, index, H(index).generation);
}

void TweenEngine::SequenceInsert(std::uint32_t sequence, std::uint32_t child, float at, bool append) {
    TweenHot& s = H(sequence);
    TweenHot& k = H(child);
    TweenCold& sc = C(sequence);
    TweenCold& kc = C(child);
    // The child must be free and neither side started, because the timeline is measured here and a
    // child can be linked into one list only. A refused child goes on as a tween of its own.
    if (sequence == child || k.Has(kNested) || k.Has(kStarted) || s.Has(kStarted)) {
        Log::Warning("A tween can join a sequence only once, before either has started");
        return;
    }
    at = std::max(0.0f, at);
    // Join places its tween at lastStart. Joined tweens and callbacks leave it alone, so several
    // joins in a row line up with the same item.
    if (append) sc.lastStart = at;
    if (k.loops < 0) k.loops = 1;  // a timeline needs an end
    k.Set(kNested, true);
    kc.parent = sequence;
    kc.seqStart = at;
    kc.prev = sc.lastChild;
    kc.next = kNoRecord;
    if (sc.lastChild != kNoRecord)
        C(sc.lastChild).next = child;
    else
        sc.firstChild = child;
    sc.lastChild = child;
    // Example: a child at 1.5 that spans 1 second stretches a timeline of 2 to 2.5; one that ends
    // earlier leaves the length as it is.
    s.duration = std::max(s.duration, at + k.Span());
    _needsCompact = true;  // the child leaves the update list
}

}  // namespace eng
