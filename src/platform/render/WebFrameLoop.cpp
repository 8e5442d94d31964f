#include <emscripten.h>

#include "FrameLoop.h"

namespace eng {

namespace {
struct Loop {
    std::function<bool()> frame;
    std::function<void()> finish;
};

void OneFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    loop->finish();
    // The page may tell the player that the game has stopped.
    EM_ASM({
        if (Module.onStopped) Module.onStopped();
    });
}
}  // namespace

void RunFrames(std::function<bool()> frame, std::function<void()> finish) {
    // Lives as long as the page: the browser calls it until it says stop.
    auto* loop = new Loop{std::move(frame), std::move(finish)};
    // 0 frames per second: one frame per animation frame of the page. The last argument unwinds to the
    // browser at once instead of returning to the caller.
    emscripten_set_main_loop_arg(OneFrame, loop, 0, 1);
}

}  // namespace eng
