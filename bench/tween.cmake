mill_bench(bench_tween SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_tween.cpp LIBS eng_tween)
# The reference side of the tween benchmarks: tweeny, header only (libtweeny-dev).
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
target_include_directories(bench_tween SYSTEM PRIVATE ${TWEENY_INCLUDE_DIR})
