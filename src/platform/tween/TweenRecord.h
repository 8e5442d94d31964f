#pragma once
// The pooled state of one tween, sequence or delayed call, split by how often it is touched. Internal to the
// tween library: game code holds Tween handles, which name a record by index and generation.
//
//   TweenHot     32 bytes, read for every record on every update (clock, course, flags);
//   TweenMotion  64 bytes, read when a value is written (ends of the value, its target or setter);
//   life         the linked object's life token, read for linked records on every update;
//   TweenCold    callbacks, start getter, kill target and sequence links, read on events only.
//
// Each lives in its own array of a chunk, so the update walks two dense arrays and skips the rest.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Ease.h"
#include "InlineFunction.h"
#include "TweenOptions.h"
#include "ValueAccess.h"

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

// Flags of TweenHot::flags.
enum TweenFlag : std::uint16_t {
    kStarted = 1 << 0,
    kPaused = 1 << 1,
    kUnscaled = 1 << 2,
    kRelative = 1 << 3,
    kIsFrom = 1 << 4,
    kHasFrom = 1 << 5,
    kNested = 1 << 6,     // driven by a sequence
    kDone = 1 << 7,       // nested: reached its end in the current pass
    kFinishing = 1 << 8,  // completion callbacks are running
    kLinked = 1 << 9,     // dies with its life token
    kGone = 1 << 10,      // nested: its linked object died
    kHasOnUpdate = 1 << 11,
    kWorldAxes = 1 << 12,  // AxisAdd: about the parent's axes rather than the object's own
    kRounds = 1 << 13,     // loops is not 1 (or was not, once): more than one round, or endless
    kInLane = 1 << 14,     // its clock, ends and setter are in the engine's lane (see TweenLane.h)
};

// The flags, state and kind that decide whether a record takes the update's short way.
inline constexpr std::uint16_t kSteadyFlags =
    kStarted | kPaused | kNested | kFinishing | kLinked | kHasOnUpdate | kRounds | kInLane;
// The word of Steadiness, as a little-endian load sees it.
static_assert(std::endian::native == std::endian::little,
              "Steadiness reads flags, state and kind as one word");
inline constexpr std::uint32_t kSteadyMask = 0xffff0000u | kSteadyFlags;

struct TweenHot {
    double time = 0;  // since creation, the delay included
    float delay = 0;
    float duration = 0;
    std::int32_t loops = 1;
    std::uint32_t generation = 1;
    std::uint16_t flags = 0;
    RecordState state = RecordState::Free;
    RecordKind kind = RecordKind::Call;
    std::uint8_t ease = static_cast<std::uint8_t>(Ease::OutQuad);
    LoopType loopType = LoopType::Restart;
    TransformChannel channel = TransformChannel::Position;
    std::uint8_t axes = kAxisAll;  // Vector: the axes written; Value: the number of floats

    bool Has(std::uint16_t f) const { return (flags & f) != 0; }
    void Set(std::uint16_t f, bool on) {
        flags = on ? static_cast<std::uint16_t>(flags | f) : static_cast<std::uint16_t>(flags & ~f);
    }
    Ease EaseCurve() const { return static_cast<Ease>(ease); }
    // The flags that matter to the short way, the state and the kind, in one word: kSteadyValue when the
    // record is a free value that has started and plays its one round on its own, unpaused, with no update
    // callback. One load: the three fields lie side by side.
    std::uint32_t Steadiness() const {
        std::uint32_t word;
        std::memcpy(&word, &flags, sizeof word);
        return word & kSteadyMask;
    }
    // Seconds a record occupies on a parent's timeline: its delay and every round.
    float Span() const { return delay + duration * static_cast<float>(loops > 0 ? loops : 1); }
};
static_assert(sizeof(TweenHot) == 32, "the hot record fills half a cache line");

static_assert(offsetof(TweenHot, state) == offsetof(TweenHot, flags) + 2 &&
                  offsetof(TweenHot, kind) == offsetof(TweenHot, flags) + 3,
              "flags, state and kind are read as one word");

inline constexpr std::uint32_t kSteadyValue = static_cast<std::uint32_t>(kStarted) |
                                              static_cast<std::uint32_t>(RecordState::Alive) << 16 |
                                              static_cast<std::uint32_t>(RecordKind::Value) << 24;

// What a tween of a scene object writes to.
struct ObjectTarget {
    Transform* transform = nullptr;
    float power = 0;         // jump height, punch elasticity
    std::int32_t count = 1;  // jumps, punch half-swings
    std::int32_t path = -1;  // path slot
};

// The two ends of the value (rotations keep quaternions here, x y z w) and what receives it: a transform for
// scene objects, the setter for free values (the record's kind says which).
struct TweenMotion {
    float from[4] = {};
    float to[4] = {};
    union Payload {
        ObjectTarget object;
        ValueAccess::Setter setter;
        Payload() : object() {}
        ~Payload() {}
    } payload;

    ObjectTarget& object() { return payload.object; }
    const ObjectTarget& object() const { return payload.object; }
};
static_assert(sizeof(TweenMotion) == 64, "the motion record fills one cache line");

struct TweenCold {
    const void* target = nullptr;
    ValueAccess::Getter getter;
    TweenCallback onStart, onUpdate, onComplete, onKill;
    // Sequence links (parent and siblings are record indices).
    std::uint32_t parent = kNoRecord;
    std::uint32_t firstChild = kNoRecord, lastChild = kNoRecord;
    std::uint32_t next = kNoRecord, prev = kNoRecord;
    float seqStart = 0;         // child: where it begins on its parent's timeline
    float lastStart = 0;        // sequence: start of the last appended item, for Join
    float seqPos = 0;           // sequence: position on its timeline
    int seqLoop = 0;            // sequence: the round it is in
    std::uint32_t lanePos = 0;  // its entry in the lane, while kInLane
};

}  // namespace eng
