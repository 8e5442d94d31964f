#pragma once
// The pooled state of one tween, sequence or delayed call. Internal to the tween library: game code holds
// Tween handles, which name a record by index and generation.
#include <cstdint>
#include <memory>

#include "Ease.h"
#include "InlineFunction.h"
#include "TweenOptions.h"
#include "ValueAccess.h"
#include "platform/core/Math.h"

namespace eng {

class Transform;

enum class RecordKind : std::uint8_t {
    Call,      // no value: delayed calls and sequence callbacks
    Value,     // free values through a getter and setter
    Vector,    // a transform position or scale, all axes or some
    Slerp,     // a rotation along the shortest way
    Euler,     // a rotation angle by angle (turns beyond 360 kept)
    AxisAdd,   // angles added about world or local axes
    Jump,      // hops to a position
    Punch,     // oscillation around the start that dies out
    Path,      // along waypoints
    Sequence,  // a timeline of other records
};

enum class RecordState : std::uint8_t { Free, Alive, Dead };

inline constexpr std::uint32_t kNoRecord = 0xffffffffu;

struct TweenRecord {
    // Hot part, read on every update.
    std::uint32_t generation = 1;
    RecordState state = RecordState::Free;
    RecordKind kind = RecordKind::Call;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    TransformChannel channel = TransformChannel::Position;
    RotateMode rotateMode = RotateMode::Fast;
    std::uint8_t axisMask = kAxisAll;
    std::uint8_t components = 0;
    bool started = false;
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool isFrom = false;
    bool hasFrom = false;
    bool nested = false;     // driven by a sequence
    bool done = false;       // nested: reached its end in the current pass
    bool finishing = false;  // completion callbacks are running
    bool linked = false;     // dies with `life`
    bool gone = false;       // nested: its linked object died
    int loops = 1;
    float delay = 0;
    float duration = 0;
    double time = 0;  // since creation, the delay included
    float from[4] = {};
    float to[4] = {};
    Quat fromQ, toQ;
    float power = 0;  // jump height, punch elasticity
    int count = 1;    // jumps, punch half-swings
    int path = -1;    // path slot
    Transform* transform = nullptr;
    const void* target = nullptr;
    std::weak_ptr<const void> life;

    // Sequence links (parent and siblings are record indices).
    std::uint32_t parent = kNoRecord;
    std::uint32_t firstChild = kNoRecord, lastChild = kNoRecord;
    std::uint32_t next = kNoRecord, prev = kNoRecord;
    float seqStart = 0;   // child: where it begins on its parent's timeline
    float lastStart = 0;  // sequence: start of the last appended item, for Join
    int seqLoop = 0;      // sequence: the round it is in
    float seqPos = 0;     // sequence: position on its timeline

    // Cold part.
    ValueAccess access;
    TweenCallback onStart, onUpdate, onComplete, onKill;

    // Seconds a record occupies on a parent's timeline: its delay and every round.
    float Span() const { return delay + duration * static_cast<float>(loops > 0 ? loops : 1); }
};

}  // namespace eng
