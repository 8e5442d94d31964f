#pragma once
// What each kind of tween reads when it starts and writes at a point of its course.
#include "TweenRecord.h"

namespace eng {

class TweenPath;

// Reads the start values (and turns relative or "from" targets into plain ones) when a record begins.
void CaptureStart(TweenRecord& r, TweenPath* path);
// Writes the value at eased progress `e` of round `round` (rounds only matter to incremental loops).
void ApplyValue(TweenRecord& r, TweenPath* path, float e, int round);

// Offset factor of a punch at progress t: swings `halfSwings` times, dying out linearly, the swings away
// from the punch direction scaled by `elasticity`; exactly 0 at t = 0 and t = 1.
float PunchWave(float t, int halfSwings, float elasticity);
// Height factor of `jumps` hops at progress t: parabolas from 0 up to 1 and back, exactly 0 at both ends.
float JumpArc(float t, int jumps);
// Half-swings of a punch of `duration` seconds with `vibrato` swings per second (at least 2).
int PunchHalfSwings(float duration, int vibrato);

}  // namespace eng
