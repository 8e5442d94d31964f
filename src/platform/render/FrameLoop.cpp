#include "FrameLoop.h"

namespace eng {

void RunFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

}  // namespace eng
