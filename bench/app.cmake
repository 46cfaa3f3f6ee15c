# Start-up against its floor: bench_startup runs both and prints the ratio.
add_library(taviro_bench_firstframe STATIC app/firstframe.cpp app/firstframe.h)
target_link_libraries(taviro_bench_firstframe PUBLIC taviro_base Qt::Quick)
taviro_add_bench(bench_startup_floor SOURCES app/startupfloor.cpp LIBS taviro_bench_firstframe Qt::Quick)
target_compile_definitions(bench_startup_floor PRIVATE TAVIRO_BENCH_APP_DIR="${CMAKE_CURRENT_SOURCE_DIR}/app")
taviro_add_bench(bench_startup SOURCES app/bench_startup.cpp app/benchhome.cpp app/benchhome.h LIBS taviro_core taviro_bench_firstframe)
add_dependencies(bench_startup taviro_qml bench_startup_floor)
