mill_bench(bench_nav SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_nav.cpp LIBS eng_nav)
