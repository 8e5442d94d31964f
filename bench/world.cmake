mill_bench(bench_pools SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_pools.cpp LIBS mill_game)
