# Whole frames of the shipped content (map 0) through the app's own set-up, played by the autoplayer.
mill_bench(bench_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_frame.cpp ${CMAKE_SOURCE_DIR}/tests/support/MillRun.cpp LIBS mill_app mill_autoplay)
