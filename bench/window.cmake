# The windowed frame needs a display; ./dev bench-window gives it one.
mill_bench(bench_window SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_window.cpp LIBS mill_app)
target_compile_definitions(bench_window PRIVATE MILL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
