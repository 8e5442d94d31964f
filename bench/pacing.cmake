mill_bench(bench_pacing SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_pacing.cpp LIBS eng_core)
