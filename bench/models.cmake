# Feed models: parsing, merging, saving and showing photo pages.
taviro_add_bench(bench_models
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/models/bench_models.cpp
    LIBS taviro_core)
# A timeline answer from arrival to rows, 1 MB and 60 MB: time, peak memory, GUI stall.
taviro_add_bench(bench_answers
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/models/bench_answers.cpp
    LIBS taviro_core ZLIB::ZLIB)
