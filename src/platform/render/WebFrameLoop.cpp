#include <emscripten.h>

#include "FrameLoop.h"

namespace eng {

namespace {
void OneFrame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if (!(*frame)()) emscripten_cancel_main_loop();
}
}  // namespace

void RunFrames(std::function<bool()> frame) {
    // Lives as long as the page: the browser calls it until it says stop.
    auto* kept = new std::function<bool()>(std::move(frame));
    // 0 frames per second: one frame per animation frame of the page. The last argument unwinds to the
    // browser without running the caller's destructors, so what the frame refers to stays alive.
    emscripten_set_main_loop_arg(OneFrame, kept, 0, 1);
}

}  // namespace eng
