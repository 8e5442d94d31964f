#pragma once
// Completion callbacks of item moves and container transfers. Captures of up to three pointers stay inside
// the callback, so an ordinary move stores its arrival without touching the heap.
#include "platform/tween/InlineFunction.h"

template <class... A>
using Action = eng::InlineFunction<void(A...), 24>;
