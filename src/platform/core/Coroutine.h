#pragma once
// The coroutine library under one name. Standard libraries that predate C++20's <coroutine> (the one the
// WebAssembly toolchain ships) still have it as <experimental/coroutine>; code names coro::coroutine_handle,
// coro::suspend_always and coro::noop_coroutine and works with either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng {
namespace coro = std;
}  // namespace eng
#else
#include <experimental/coroutine>
namespace eng {
namespace coro = std::experimental;
}  // namespace eng
#endif
