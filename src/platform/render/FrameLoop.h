#pragma once
// Runs the app's frames until `frame` returns false, then calls `finish` once. On the desktop it is a plain
// loop, and RunFrames returns after `finish`. In the browser the page's animation frames call `frame`, and
// RunFrames hands control back to the page without returning to its caller: what `frame` and `finish` use
// must live on the heap, as the caller's stack is gone.
#include <functional>

namespace eng {

void RunFrames(std::function<bool()> frame, std::function<void()> finish);

}  // namespace eng
