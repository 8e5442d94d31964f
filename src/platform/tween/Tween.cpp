#include "Tween.h"

#include <algorithm>
#include <utility>

#include "TweenEngine.h"
#include "TweenRecord.h"
#include "platform/core/GameObject.h"

namespace eng {

TweenRecord* Tween::Record() const {
    return _engine ? _engine->Find(_index, _generation) : nullptr;
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Record();
    return r && !r->paused;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenRecord* r = Record();
    if (r && !r->started && !r->nested) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record()) {
        r->loops = loops == 0 ? 1 : std::max(-1, loops);
        if (r->nested && r->loops < 0) r->loops = 1;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenRecord* r = Record();
    if (r && !r->started) r->relative = relative;
    return *this;
}

Tween& Tween::From(bool from) {
    TweenRecord* r = Record();
    if (r && !r->started) r->isFrom = from;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenRecord* r = Record()) r->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (TweenRecord* r = Record()) r->target = target;
    return *this;
}

Tween& Tween::SetLink(const GameObject& object) {
    if (TweenRecord* r = Record()) {
        r->life = object.LifeToken();
        r->linked = true;
        if (!r->target) r->target = &object;
    }
    return *this;
}

Tween& Tween::OnStart(TweenCallback fn) {
    if (TweenRecord* r = Record()) r->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback fn) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback fn) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(TweenCallback fn) {
    if (TweenRecord* r = Record()) r->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenRecord* r = Record()) _engine->KillRecord(*r, complete);
}

void Tween::Complete() {
    if (TweenRecord* r = Record()) _engine->CompleteRecord(*r);
}

void Tween::Pause() {
    if (TweenRecord* r = Record()) r->paused = true;
}

void Tween::Play() {
    if (TweenRecord* r = Record()) r->paused = false;
}

float Tween::Duration() const {
    const TweenRecord* r = Record();
    return r ? r->duration : 0.0f;
}

float Tween::Elapsed() const {
    const TweenRecord* r = Record();
    return r ? static_cast<float>(r->time) : 0.0f;
}

const void* Tween::Target() const {
    const TweenRecord* r = Record();
    return r ? r->target : nullptr;
}

}  // namespace eng
