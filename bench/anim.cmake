mill_bench(bench_anim SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_anim.cpp LIBS eng_anim eng_particles)
