#pragma once
// Runs the app's frames until `frame` returns false. On the desktop it is a plain loop that returns then. In
// the browser the page's animation frames call `frame`, and RunFrames never returns to its caller: the
// caller's locals stay alive for as long as the page shows the game.
#include <functional>

namespace eng {

void RunFrames(std::function<bool()> frame);

}  // namespace eng
