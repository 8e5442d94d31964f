#include "TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "TweenMotion.h"
#include "TweenRecord.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

constexpr std::uint32_t kChunkShift = 8;
constexpr std::uint32_t kChunkSize = 1u << kChunkShift;
// Paths reserved per tween of the reservation, and the waypoints and samples each keeps room for.
constexpr int kTweensPerPath = 4;
constexpr int kPathWaypoints = 16;
constexpr int kPathSubdivisions = 10;
// Lets a tween completed by hand count as finished despite rounding of its end time.
constexpr double kEndEpsilon = 1e-7;

struct Round {
    int index = 0;   // the round the position falls in
    float frac = 0;  // progress within it
    bool finished = false;
};

// Filled through a reference: returning the small struct by value went through the stack on every update.
[[gnu::always_inline]] inline void RoundAt(float duration, int loops, double position, Round& r) {
    r = Round{};
    if (duration <= 0.0f) {
        r.index = std::max(0, loops - 1);
        r.frac = 1.0f;
        r.finished = loops >= 0;
        return;
    }
    if (loops >= 0 && position >= static_cast<double>(duration) * loops - kEndEpsilon) {
        r.index = std::max(0, loops - 1);
        r.frac = 1.0f;
        r.finished = true;
        return;
    }
    if (loops == 1) {
        r.frac = static_cast<float>(position) / duration;
        return;
    }
    // position is never negative here, so truncation is the floor (and much cheaper than calling it).
    double rounds = position / duration;
    r.index = static_cast<int>(rounds);
    r.frac = std::clamp(static_cast<float>(rounds - r.index), 0.0f, 1.0f);
    return;
}

bool Backward(const TweenRecord& r, int round) {
    return r.loopType == LoopType::Yoyo && (round & 1);
}

}  // namespace

// A modest default so tools and tests run without a reservation; the game reserves its own numbers.
TweenEngine::TweenEngine() {
    SetCapacity(200, 50);
}

TweenEngine::TweenEngine(Engine& engine) : TweenEngine() {
    _engine = &engine;
    Engine* e = &engine;
    _hookToken = engine.AddPhaseHook(Engine::Phase::Tweens, [this, e](float) {
        Time& t = e->time();
        Update(t.deltaTime, t.unscaledDeltaTime);
    });
}

TweenEngine::~TweenEngine() {
    // Made by its engine, it goes with it, while the engine still holds the hook.
    if (_engine) _engine->RemovePhaseHook(_hookToken);
}

TweenEngine& TweenEngine::Of(Engine& engine) {
    return engine.Service<TweenEngine>();
}

TweenEngine* TweenEngine::Find(const GameObject& object) {
    Engine* engine = object.engine();
    return engine ? &Of(*engine) : nullptr;
}

TweenEngine& TweenEngine::Of(const Component& component) {
    return Of(component.RunningEngine());
}

// ---- storage
// ------------------------------------------------------------------------------------------------

TweenRecord& TweenEngine::R(std::uint32_t index) const {
    return _chunks[index >> kChunkShift][index & (kChunkSize - 1)];
}

TweenRecord* TweenEngine::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= _recordCount) return nullptr;
    TweenRecord& r = R(index);
    return r.state == RecordState::Alive && r.generation == generation ? &r : nullptr;
}

Tween TweenEngine::Handle(std::uint32_t index) const {
    return Tween(const_cast<TweenEngine*>(this), index, R(index).generation);
}

void TweenEngine::NoteGrowth(const char* what) {
    ++_growths;
    Log::Warning(std::string("Tween storage grew past its reservation: ") + what);
}

void TweenEngine::AddChunk(bool counted) {
    if (counted && _recordCount + kChunkSize > static_cast<std::uint32_t>(_reserved))
        NoteGrowth(("records " + std::to_string(_recordCount + kChunkSize)).c_str());
    _chunks.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
    std::uint32_t first = _recordCount;
    _recordCount += kChunkSize;
    if (_free.capacity() < _recordCount) _free.reserve(_recordCount);
    if (_active.capacity() < _recordCount) _active.reserve(_recordCount);
    // Lowest indices are handed out first.
    for (std::uint32_t i = _recordCount; i > first; --i) _free.push_back(i - 1);
}

void TweenEngine::SetCapacity(int tweens, int sequences) {
    int total = std::max(0, tweens) + std::max(0, sequences);
    _reserved = std::max(_reserved, total);
    while (_recordCount < static_cast<std::uint32_t>(_reserved)) AddChunk(false);
    _active.reserve(_recordCount);
    _free.reserve(_recordCount);
    int paths = std::max(8, tweens / kTweensPerPath);
    _reservedPaths = std::max(_reservedPaths, paths);
    while (static_cast<int>(_paths.size()) < _reservedPaths) {
        _paths.emplace_back().Reserve(kPathWaypoints, kPathSubdivisions);
        _freePaths.push_back(static_cast<int>(_paths.size()) - 1);
    }
    _freePaths.reserve(_paths.size());
}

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

TweenPath* TweenEngine::PathOf(const TweenRecord& r) {
    return r.path >= 0 ? &_paths[static_cast<std::size_t>(r.path)] : nullptr;
}

void TweenEngine::PushActive(std::uint32_t index) {
    if (_active.size() == _active.capacity()) NoteGrowth("active list");
    _active.push_back(index);
}

std::uint32_t TweenEngine::Allocate(RecordKind kind, float duration) {
    if (_free.empty() && _pendingDead > 0 && CanCompact()) Compact();
    if (_free.empty()) AddChunk(true);
    std::uint32_t index = _free.back();
    _free.pop_back();
    TweenRecord& r = R(index);
    r.state = RecordState::Alive;
    r.kind = kind;
    r.ease = kind == RecordKind::Sequence || kind == RecordKind::Call ? Ease::Linear : _defaultEase;
    r.duration = std::max(0.0f, duration);
    PushActive(index);
    ++_live;
    _peakLive = std::max(_peakLive, _live);
    return index;
}

void TweenEngine::Release(std::uint32_t index) {
    TweenRecord& r = R(index);
    for (std::uint32_t c = r.firstChild; c != kNoRecord;) {
        std::uint32_t next = R(c).next;
        Release(c);
        c = next;
    }
    if (r.path >= 0) _freePaths.push_back(r.path);
    std::uint32_t generation = r.generation + 1;
    r = TweenRecord{};
    r.generation = generation;
    _free.push_back(index);
    --_live;
}

void TweenEngine::Discard(TweenRecord& r) {
    if (r.state != RecordState::Alive) return;
    r.state = RecordState::Dead;
    ++r.generation;
    for (std::uint32_t c = r.firstChild; c != kNoRecord; c = R(c).next) Discard(R(c));
    if (!r.nested) ++_pendingDead;
    _needsCompact = true;
}

void TweenEngine::Compact() {
    _compacting = true;
    std::size_t w = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        std::uint32_t index = _active[i];
        TweenRecord& r = R(index);
        if (r.nested || r.state == RecordState::Free) continue;  // sequences own and free their children
        if (r.state == RecordState::Dead) {
            Release(index);
            continue;
        }
        _active[w++] = index;
    }
    _active.resize(w);
    _pendingDead = 0;
    _needsCompact = false;
    _compacting = false;
}

void TweenEngine::Clear() {
    for (std::uint32_t index : _active) {
        TweenRecord& r = R(index);
        if (!r.nested) Discard(r);
    }
    if (CanCompact()) Compact();
}

// ---- queries
// ------------------------------------------------------------------------------------------------

int TweenEngine::ActiveCount() const {
    int n = 0;
    for (std::uint32_t index : _active) {
        const TweenRecord& r = R(index);
        if (r.state == RecordState::Alive && !r.nested) ++n;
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
    s.heapCallbacks = detail::inlineFunctionHeapFallbacks;
    return s;
}

void TweenEngine::ResetStats() {
    _growths = 0;
    _peakLive = _live;
}

// ---- the update
// ---------------------------------------------------------------------------------------------

bool TweenEngine::Invoke(TweenRecord& r, TweenCallback TweenRecord::*which, bool keep) {
    if (!(r.*which)) return true;
    std::uint32_t generation = r.generation;
    TweenCallback fn = std::move(r.*which);
    ++_callbackDepth;
    fn();
    --_callbackDepth;
    // Record memory stays put until compaction, which waits for the callbacks; only the slot may have been
    // given a new callback meanwhile.
    if (keep && !(r.*which)) r.*which = std::move(fn);
    return r.generation == generation;
}

void TweenEngine::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    if (_updating) return;
    if (_needsCompact && CanCompact()) Compact();
    _updating = true;
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenRecord& r = R(_active[i]);
        if (r.state != RecordState::Alive || r.nested || r.paused) continue;
        if (r.linked && r.life.expired()) {
            Discard(r);  // its object is gone: silently, no callback may touch it
            continue;
        }
        float dt = r.unscaled ? unscaledDeltaTime : scaledDeltaTime;
        std::uint32_t generation = r.generation;
        bool finished = Goto(r, r.time + dt, true);
        if (r.generation == generation && finished) Finish(r);
    }
    _updating = false;
    if (_needsCompact && CanCompact()) Compact();
}

void TweenEngine::Rewind(TweenRecord& r) {
    if (!r.started) return;
    if (r.kind == RecordKind::Sequence) {
        Drive(r, r.seqPos, 0.0f, false);
        r.seqPos = 0;
        r.seqLoop = 0;
    } else {
        ApplyValue(r, PathOf(r), 0.0f, 0);
    }
}

bool TweenEngine::Goto(TweenRecord& r, double time, bool fire) {
    r.time = time;
    if (time < r.delay) {
        if (r.nested) Rewind(r);  // a sequence playing back or restarting puts it back at its start
        return false;
    }
    std::uint32_t generation = r.generation;
    if (!r.started) {
        r.started = true;
        CaptureStart(r, PathOf(r));
        if (fire && !Invoke(r, &TweenRecord::onStart, false)) return false;
    }
    double position = time - r.delay;
    if (r.kind == RecordKind::Sequence) return GotoSequence(r, position, fire);
    Round round;
    RoundAt(r.duration, r.loops, position, round);
    float e = Evaluate(r.ease, Backward(r, round.index) ? 1.0f - round.frac : round.frac);
    ApplyValue(r, PathOf(r), e, r.loopType == LoopType::Incremental ? round.index : 0);
    if (fire && r.onUpdate && !Invoke(r, &TweenRecord::onUpdate, true)) return false;
    return round.finished && r.generation == generation;
}

bool TweenEngine::GotoSequence(TweenRecord& r, double position, bool fire) {
    std::uint32_t generation = r.generation;
    const float length = r.duration;
    Round round;
    RoundAt(length, r.loops, position, round);
    bool backward = Backward(r, round.index);
    float target = length * Evaluate(r.ease, backward ? 1.0f - round.frac : round.frac);
    if (round.index != r.seqLoop) {
        // Finish the round it was in, then move (silently) to where the new round begins.
        float end = Backward(r, r.seqLoop) ? 0.0f : length;
        if (!Drive(r, r.seqPos, end, fire)) return false;
        float begin = backward ? length : 0.0f;
        if (begin != end && !Drive(r, end, begin, false)) return false;
        r.seqPos = begin;
        r.seqLoop = round.index;
    }
    if (!Drive(r, r.seqPos, target, fire)) return false;
    r.seqPos = target;
    if (fire && r.onUpdate && !Invoke(r, &TweenRecord::onUpdate, true)) return false;
    return round.finished && r.generation == generation;
}

bool TweenEngine::Drive(TweenRecord& s, float from, float to, bool fire) {
    std::uint32_t generation = s.generation;
    if (to >= from) {
        for (std::uint32_t c = s.firstChild; c != kNoRecord; c = R(c).next) {
            TweenRecord& k = R(c);
            if (k.gone || k.done || k.seqStart > to) continue;
            if (k.linked && k.life.expired()) {
                k.gone = true;
                continue;
            }
            bool finished = Goto(k, static_cast<double>(to) - k.seqStart, fire);
            if (s.generation != generation) return false;
            if (finished && !k.done) {
                k.done = true;
                if (fire && !Invoke(k, &TweenRecord::onComplete, true)) return false;
                if (s.generation != generation) return false;
            }
        }
        return true;
    }
    // Backwards: only what has begun can change; callbacks stay quiet.
    for (std::uint32_t c = s.lastChild; c != kNoRecord; c = R(c).prev) {
        TweenRecord& k = R(c);
        if (k.gone || !k.started) continue;
        float end = k.seqStart + k.Span();
        if (to > end) continue;
        if (k.linked && k.life.expired()) {
            k.gone = true;
            continue;
        }
        Goto(k, static_cast<double>(to) - k.seqStart, false);
        if (s.generation != generation) return false;
        k.done = to >= end && to > k.seqStart;
    }
    return true;
}

void TweenEngine::Finish(TweenRecord& r) {
    r.finishing = true;
    if (!Invoke(r, &TweenRecord::onComplete, false)) return;
    if (!Invoke(r, &TweenRecord::onKill, false)) return;
    r.finishing = false;
    Discard(r);
}

void TweenEngine::CompleteRecord(TweenRecord& r) {
    if (r.nested || r.finishing || r.state != RecordState::Alive) return;
    if (r.loops < 0) {
        Round now;
        RoundAt(r.duration, -1, std::max(0.0, r.time - r.delay), now);
        r.loops = now.index + 1;
    }
    double end = r.delay + static_cast<double>(r.duration) * r.loops;
    std::uint32_t generation = r.generation;
    Goto(r, std::max(end, r.time), true);
    if (r.generation != generation) return;
    Finish(r);
}

void TweenEngine::KillRecord(TweenRecord& r, bool complete) {
    if (r.nested || r.finishing || r.state != RecordState::Alive) return;
    if (complete) {
        CompleteRecord(r);
        return;
    }
    Discard(r);
    Invoke(r, &TweenRecord::onKill, false);
}

int TweenEngine::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenRecord& r = R(_active[i]);
        if (r.state != RecordState::Alive || r.nested || r.finishing || r.target != target) continue;
        KillRecord(r, complete);
        ++killed;
    }
    if (_needsCompact && CanCompact()) Compact();
    return killed;
}

int TweenEngine::KillAll(bool complete) {
    int killed = 0;
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenRecord& r = R(_active[i]);
        if (r.state != RecordState::Alive || r.nested || r.finishing) continue;
        KillRecord(r, complete);
        ++killed;
    }
    if (_needsCompact && CanCompact()) Compact();
    return killed;
}

// ---- creation
// -----------------------------------------------------------------------------------------------

namespace {
void LinkTo(TweenRecord& r, GameObject& object) {
    r.transform = &object.transform();
    r.target = &object;
    r.life = object.LifeToken();
    r.linked = true;
}
void StoreVec(float* a, Vec3 v) {
    a[0] = v.x, a[1] = v.y, a[2] = v.z;
}
}  // namespace

Tween TweenEngine::CreateValue(ValueAccess access, int components, const float* to, const float* from,
                               float duration) {
    std::uint32_t index = Allocate(RecordKind::Value, duration);
    TweenRecord& r = R(index);
    r.components = static_cast<std::uint8_t>(std::clamp(components, 1, 4));
    for (int i = 0; i < r.components; ++i) r.to[i] = to[i];
    if (from) {
        r.hasFrom = true;
        for (int i = 0; i < r.components; ++i) r.from[i] = from[i];
    }
    r.access = std::move(access);
    return Handle(index);
}

Tween TweenEngine::CreateVector(GameObject& object, TransformChannel channel, std::uint8_t axes, Vec3 to,
                                float duration) {
    std::uint32_t index = Allocate(RecordKind::Vector, duration);
    TweenRecord& r = R(index);
    LinkTo(r, object);
    r.channel = channel;
    r.axisMask = axes & kAxisAll;
    StoreVec(r.to, to);
    return Handle(index);
}

Tween TweenEngine::CreateRotation(GameObject& object, bool local, Vec3 angles, float duration,
                                  RotateMode mode) {
    RecordKind kind = mode == RotateMode::Fast            ? RecordKind::Slerp
                      : mode == RotateMode::FastBeyond360 ? RecordKind::Euler
                                                          : RecordKind::AxisAdd;
    std::uint32_t index = Allocate(kind, duration);
    TweenRecord& r = R(index);
    LinkTo(r, object);
    r.channel = local ? TransformChannel::LocalRotation : TransformChannel::Rotation;
    r.rotateMode = mode;
    StoreVec(r.to, angles);
    r.toQ = Quat::Euler(angles);
    return Handle(index);
}

Tween TweenEngine::CreateRotation(GameObject& object, bool local, Quat to, float duration) {
    Tween t = CreateRotation(object, local, to.EulerAngles(), duration, RotateMode::Fast);
    R(t.Index()).toQ = to;
    return t;
}

Tween TweenEngine::CreateJump(GameObject& object, bool local, Vec3 to, float power, int jumps,
                              float duration) {
    std::uint32_t index = Allocate(RecordKind::Jump, duration);
    TweenRecord& r = R(index);
    LinkTo(r, object);
    r.channel = local ? TransformChannel::LocalPosition : TransformChannel::Position;
    StoreVec(r.to, to);
    r.power = power;
    r.count = std::max(1, jumps);
    return Handle(index);
}

Tween TweenEngine::CreatePunch(GameObject& object, TransformChannel channel, Vec3 punch, float duration,
                               int vibrato, float elasticity) {
    std::uint32_t index = Allocate(RecordKind::Punch, duration);
    TweenRecord& r = R(index);
    LinkTo(r, object);
    r.channel = channel;
    StoreVec(r.to, punch);
    r.power = std::clamp(elasticity, 0.0f, 1.0f);
    r.count = PunchHalfSwings(duration, vibrato);
    return Handle(index);
}

Tween TweenEngine::CreatePath(GameObject& object, bool local, std::span<const Vec3> waypoints, float duration,
                              PathType type, int subdivisions) {
    std::uint32_t index = Allocate(RecordKind::Path, duration);
    int slot = AllocatePath();
    TweenRecord& r = R(index);
    LinkTo(r, object);
    r.channel = local ? TransformChannel::LocalPosition : TransformChannel::Position;
    r.path = slot;
    TweenPath& path = _paths[static_cast<std::size_t>(slot)];
    path.SetWaypoints(waypoints, type, subdivisions);
    if (path.Grew()) NoteGrowth("path waypoints");
    return Handle(index);
}

Tween TweenEngine::CreateDelayedCall(float seconds, TweenCallback fn, bool unscaled) {
    std::uint32_t index = Allocate(RecordKind::Call, seconds);
    TweenRecord& r = R(index);
    r.unscaled = unscaled;
    r.onComplete = std::move(fn);
    return Handle(index);
}

Sequence TweenEngine::CreateSequence() {
    std::uint32_t index = Allocate(RecordKind::Sequence, 0.0f);
    return Sequence(this, index, R(index).generation);
}

void TweenEngine::SequenceInsert(std::uint32_t sequence, std::uint32_t child, float at, bool append) {
    TweenRecord& s = R(sequence);
    TweenRecord& k = R(child);
    if (sequence == child || k.nested || k.started || s.started) {
        Log::Warning("A tween can join a sequence only once, before either has started");
        return;
    }
    at = std::max(0.0f, at);
    if (append) s.lastStart = at;
    if (k.loops < 0) k.loops = 1;  // a timeline needs an end
    k.nested = true;
    k.parent = sequence;
    k.seqStart = at;
    k.prev = s.lastChild;
    k.next = kNoRecord;
    if (s.lastChild != kNoRecord)
        R(s.lastChild).next = child;
    else
        s.firstChild = child;
    s.lastChild = child;
    s.duration = std::max(s.duration, at + k.Span());
    _needsCompact = true;  // the child leaves the update list
}

}  // namespace eng
