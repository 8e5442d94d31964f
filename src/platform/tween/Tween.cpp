/*
 * Turns calls on a handle into reads and writes of the engine's record. The record is first looked
 * up by index and generation, and a call quietly gives up when it has died. Calls that change what
 * the lane's fast path takes for granted go through Settled, which takes the record out of the
 * lane; the others use Record alone. Kills and completion are passed on to the engine.
 */
#include "Tween.h"

#include <algorithm>
#include <utility>

#include "TweenEngine.h"
#include "TweenRecord.h"
#include "platform/core/GameObject.h"

namespace eng {

std::uint32_t Tween::Record() const {
    return _engine ? _engine->Find(_index, _generation) : kNoRecord;
}

std::uint32_t Tween::Settled() const {
    std::uint32_t r = Record();
    if (r != kNoRecord) _engine->Settle(r);
    return r;
}

bool Tween::IsActive() const {
    return Record() != kNoRecord;
}

bool Tween::IsPlaying() const {
    std::uint32_t r = Record();
    return r != kNoRecord && !_engine->H(r).Has(kPaused);
}

Tween& Tween::SetEase(Ease ease) {
    if (std::uint32_t r = Settled(); r != kNoRecord) _engine->H(r).ease = static_cast<std::uint8_t>(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    std::uint32_t r = Record();
    if (r == kNoRecord) return *this;
    TweenHot& h = _engine->H(r);
    // A nested tween is refused as well, because its sequence measured it when it was added.
    if (!h.Has(kStarted) && !h.Has(kNested)) h.delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (std::uint32_t r = Settled(); r != kNoRecord) {
        TweenHot& h = _engine->H(r);
        // 0 becomes 1, and -5 becomes -1 (endless). A child of a sequence that asks for endless
        // loops plays once, since the timeline needs an end.
        h.loops = loops == 0 ? 1 : std::max(-1, loops);
        if (h.Has(kNested) && h.loops < 0) h.loops = 1;
        if (h.loops != 1) h.Set(kRounds, true);
        h.loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    std::uint32_t r = Record();
    if (r != kNoRecord && !_engine->H(r).Has(kStarted)) _engine->H(r).Set(kRelative, relative);
    return *this;
}

Tween& Tween::From(bool from) {
    std::uint32_t r = Record();
    // Refused after the start, because the start values are captured once, on the first step past
    // the delay.
    if (r != kNoRecord && !_engine->H(r).Has(kStarted)) _engine->H(r).Set(kIsFrom, from);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (std::uint32_t r = Settled(); r != kNoRecord) _engine->H(r).Set(kUnscaled, unscaledTime);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (std::uint32_t r = Record(); r != kNoRecord) _engine->C(r).target = target;
    return *this;
}

Tween& Tween::SetLink(const GameObject& object) {
    if (std::uint32_t r = Settled(); r != kNoRecord) {
        // The lane's path in Update does not look at life tokens, so the record has to be settled
        // before it is linked.
        _engine->Life(r) = object.LifeToken();
        _engine->H(r).Set(kLinked, true);
        TweenCold& c = _engine->C(r);
        if (!c.target) c.target = &object;
    }
    return *this;
}

Tween& Tween::OnStart(TweenCallback fn) {
    if (std::uint32_t r = Record(); r != kNoRecord) _engine->C(r).onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback fn) {
    // Settled, because the lane's path calls the setter and nothing else.
    if (std::uint32_t r = Settled(); r != kNoRecord) {
        // The flag only spares the update a look at the cold part; the callback itself decides.
        if (fn) _engine->H(r).Set(kHasOnUpdate, true);
        _engine->C(r).onUpdate = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnComplete(TweenCallback fn) {
    if (std::uint32_t r = Record(); r != kNoRecord) _engine->C(r).onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(TweenCallback fn) {
    if (std::uint32_t r = Record(); r != kNoRecord) _engine->C(r).onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (std::uint32_t r = Record(); r != kNoRecord) _engine->KillRecord(r, complete);
}

void Tween::Complete() {
    if (std::uint32_t r = Record(); r != kNoRecord) _engine->CompleteRecord(r);
}

void Tween::Pause() {
    // The lane advances its clocks without a look at kPaused, so the record must leave it to stand
    // still.
    if (std::uint32_t r = Settled(); r != kNoRecord) _engine->H(r).Set(kPaused, true);
}

void Tween::Play() {
    if (std::uint32_t r = Record(); r != kNoRecord) _engine->H(r).Set(kPaused, false);
}

float Tween::Duration() const {
    std::uint32_t r = Record();
    return r != kNoRecord ? _engine->H(r).duration : 0.0f;
}

float Tween::Elapsed() const {
    std::uint32_t r = Record();
    // TimeOf reads the lane's clock in place, so asking does not cost the tween its place there.
    return r != kNoRecord ? static_cast<float>(_engine->TimeOf(r)) : 0.0f;
}

const void* Tween::Target() const {
    std::uint32_t r = Record();
    return r != kNoRecord ? _engine->C(r).target : nullptr;
}

}  // namespace eng
