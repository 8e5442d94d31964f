/*
 * Turns play requests into two things: an end time on the engine's unscaled clock, and a voice in
 * the audio system if there is one. Busy queries use only the end times, which are recorded before
 * a voice is requested, so a missing device or a full set of voices does not change them.
 */
#include "AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "AudioClip.h"
#include "AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {
// Playback speed used for busy time; a pitch of zero or below would never end.
double Speed(float pitch) {
    // The floor bounds the division: a one-second clip at pitch 0 is busy for 100 seconds, at
    // pitch 2 or -2 for half a second.
    return std::max(0.01, static_cast<double>(std::fabs(pitch)));
}
}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Range(0, 1)
        .Field("pitch", &AudioSource::pitch)
        .Range(0.01, 10)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Range(0, 1)
        .Field("minDistance", &AudioSource::minDistance)
        .AtLeast(0)
        .Field("maxDistance", &AudioSource::maxDistance)
        .AtLeast(0);
}

AudioSource::~AudioSource() {
    if (AudioSystem* a = Audio()) a->StopOwner(*this);
}

double AudioSource::Now() const {
    Engine* e = engine();
    return e ? e->time().unscaledTime : 0.0;
}

AudioSystem* AudioSource::Audio() const {
    return AudioSystem::Of(engine());
}

void AudioSource::Started(const AudioClip* c, float p, float v, double end, bool main) {
    _lastClip = c;
    _lastPitch = p;
    _lastVolume = v;
    _playCount += 1;
    // A new main play replaces the old one, while one-shots overlap, so the latest end among them
    // counts.
    if (main)
        _mainEnd = end;
    else
        _oneShotEnd = std::max(_oneShotEnd, end);
}

void AudioSource::Play() {
    if (!clip) return;
    AudioSystem* a = Audio();
    // Only the main voice is cut; running one-shots go on.
    if (a && _mainVoice >= 0) a->StopVoice(_mainVoice);
    _mainVoice = -1;
    double end = loop ? std::numeric_limits<double>::infinity() : Now() + clip->Length() / Speed(pitch);
    Started(clip, pitch, volume, end, true);
    if (a) _mainVoice = a->StartVoice(*this, *clip, volume, pitch, loop);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    float v = volume * volumeScale;
    Started(oneShot, pitch, v, Now() + oneShot->Length() / Speed(pitch), false);
    if (AudioSystem* a = Audio()) a->StartVoice(*this, *oneShot, v, pitch, false);
}

void AudioSource::Stop() {
    _mainEnd = _oneShotEnd = 0;
    _mainVoice = -1;
    if (AudioSystem* a = Audio()) a->StopOwner(*this);
}

bool AudioSource::IsPlaying() const {
    return BusyFor() > 0;
}

double AudioSource::BusyFor() const {
    double left = std::max(_mainEnd, _oneShotEnd) - Now();
    // The small margin keeps rounding in the subtraction from reporting a finished sound as busy.
    return left > 1e-9 ? left : 0.0;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// Ends one-shots too; enabling again with playOnAwake starts the clip from its beginning.
void AudioSource::OnDisable() {
    Stop();
}

}  // namespace eng
