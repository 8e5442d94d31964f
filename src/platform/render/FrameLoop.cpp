/*
 * Blocks its caller until frame returns false, then calls finish once.
 */
#include "FrameLoop.h"

namespace eng {

void RunFrames(std::function<bool()> frame, std::function<void()> finish) {
    while (frame()) {
    }
    finish();
}

}  // namespace eng
