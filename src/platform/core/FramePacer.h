#pragma once
// Keeps a windowed game at its target frame rate without ever holding back a frame that is already late.
//
// At the end of each frame the caller asks when the next one should begin and sleeps until then. A frame
// that finished within its budget waits for the next slot of the fixed cadence; a frame that overran starts
// the next at once, and the cadence counts afresh from there, so a device that cannot hold the rate runs as
// fast as its work allows instead of losing a whole extra period to the sleep.
#include <chrono>

namespace eng {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // `now`: when the frame finished. targetFrameRate <= 0: no pacing (the display's vertical sync, if any,
    // paces the frames). Returns when the next frame should begin: `now` or later.
    Clock::time_point NextFrameStart(Clock::time_point now, int targetFrameRate) {
        if (targetFrameRate <= 0) {
            _next = {};
            return now;
        }
        auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
        if (now >= _next) {
            // Late (or the first frame): go on now; the frame starting now gets a full period.
            _next = now + period;
            return now;
        }
        Clock::time_point start = _next;
        _next += period;
        return start;
    }

  private:
    Clock::time_point _next{};
};

}  // namespace eng
