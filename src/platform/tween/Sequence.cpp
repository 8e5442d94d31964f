/*
 * Builds a timeline by chaining. The adding calls look up the sequence's record and pass the item
 * to TweenEngine::SequenceInsert, which links it in and stretches the length, while the intervals
 * only shift numbers. Two values steer placement: duration, where the next appended item starts,
 * and lastStart, where a joined one does. On a dead sequence the calls change nothing.
 */
#include "Sequence.h"

#include <algorithm>

#include "TweenEngine.h"
#include "TweenRecord.h"

namespace eng {

Sequence& Sequence::Append(Tween tween) {
    std::uint32_t s = Record();
    if (s != kNoRecord && tween._engine == _engine && tween.IsActive())
        _engine->SequenceInsert(_index, tween._index, _engine->H(s).duration, true);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    std::uint32_t s = Record();
    if (s != kNoRecord && tween._engine == _engine && tween.IsActive())
        _engine->SequenceInsert(_index, tween._index, _engine->C(s).lastStart, false);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    std::uint32_t s = Record();
    if (s != kNoRecord && tween._engine == _engine && tween.IsActive())
        _engine->SequenceInsert(_index, tween._index, time, true);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
    std::uint32_t s = Record();
    if (s != kNoRecord) InsertCallback(_engine->H(s).duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback fn) {
    std::uint32_t s = Record();
    // Tested before the call is created: a call that the sequence then turned down would stay a
    // free tween and fire by itself.
    if (s == kNoRecord || _engine->H(s).Has(kStarted)) return *this;
    // A callback is a record of no length whose completion is the call.
    Tween call = _engine->CreateDelayedCall(0.0f, std::move(fn), false);
    _engine->SequenceInsert(_index, call._index, time, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    std::uint32_t s = Record();
    if (s != kNoRecord && !_engine->H(s).Has(kStarted)) _engine->H(s).duration += std::max(0.0f, seconds);
    return *this;
}

// Example: children at 0 and 1 in a timeline of 2 seconds, moved by 0.5, start at 0.5 and 1.5, and
// the length becomes 2.5.
Sequence& Sequence::PrependInterval(float seconds) {
    std::uint32_t s = Record();
    if (s == kNoRecord || _engine->H(s).Has(kStarted)) return *this;
    seconds = std::max(0.0f, seconds);
    TweenCold& sc = _engine->C(s);
    for (std::uint32_t c = sc.firstChild; c != kNoRecord; c = _engine->C(c).next)
        _engine->C(c).seqStart += seconds;
    sc.lastStart += seconds;
    _engine->H(s).duration += seconds;
    return *this;
}

float Sequence::TimelineDuration() const {
    std::uint32_t s = Record();
    return s != kNoRecord ? _engine->H(s).duration : 0.0f;
}

}  // namespace eng
