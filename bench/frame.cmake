# Whole frames of the shipped content (map 0) through the app's own set-up.
mill_bench(bench_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_frame.cpp ${CMAKE_CURRENT_SOURCE_DIR}/MillRun.cpp LIBS mill_app)
target_compile_definitions(bench_frame PRIVATE MILL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
