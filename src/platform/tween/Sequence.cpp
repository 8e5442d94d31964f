#include "Sequence.h"

#include <algorithm>

#include "TweenEngine.h"
#include "TweenRecord.h"

namespace eng {

Sequence& Sequence::Append(Tween tween) {
    TweenRecord* s = Record();
    if (s && tween._engine == _engine && tween.IsActive())
        _engine->SequenceInsert(_index, tween._index, s->duration, true);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenRecord* s = Record();
    if (s && tween._engine == _engine && tween.IsActive())
        _engine->SequenceInsert(_index, tween._index, s->lastStart, false);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    TweenRecord* s = Record();
    if (s && tween._engine == _engine && tween.IsActive())
        _engine->SequenceInsert(_index, tween._index, time, true);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
    TweenRecord* s = Record();
    if (s) InsertCallback(s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback fn) {
    TweenRecord* s = Record();
    if (!s || s->started) return *this;
    // A callback is a record of no length whose completion is the call.
    Tween call = _engine->CreateDelayedCall(0.0f, std::move(fn), false);
    _engine->SequenceInsert(_index, call._index, time, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenRecord* s = Record();
    if (s && !s->started) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenRecord* s = Record();
    if (!s || s->started) return *this;
    seconds = std::max(0.0f, seconds);
    for (std::uint32_t c = s->firstChild; c != kNoRecord; c = _engine->R(c).next)
        _engine->R(c).seqStart += seconds;
    s->lastStart += seconds;
    s->duration += seconds;
    return *this;
}

float Sequence::TimelineDuration() const {
    const TweenRecord* s = Record();
    return s ? s->duration : 0.0f;
}

}  // namespace eng
