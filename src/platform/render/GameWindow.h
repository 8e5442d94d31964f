#pragma once
// The window the app plays in: an SDL2 window on the desktop, the page's canvas in the browser. Both offer
// Open, Install, renderer() and screenshots the same way.
#ifdef __EMSCRIPTEN__
#include "WebRuntime.h"
namespace eng {
using GameWindow = WebRuntime;
}  // namespace eng
#else
#include "WindowedRuntime.h"
namespace eng {
using GameWindow = WindowedRuntime;
}  // namespace eng
#endif
