# Stand-in service: resident memory of taviro-service over many uploads.
taviro_add_bench(bench_servicememory
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/server/bench_servicememory.cpp
            ${PROJECT_SOURCE_DIR}/tests/server/signedclient.cpp ${PROJECT_SOURCE_DIR}/tests/server/signedclient.h
    LIBS taviro_service_lib)
target_compile_definitions(bench_servicememory PRIVATE TAVIRO_SERVICE_EXE="$<TARGET_FILE:taviro-service>")
add_dependencies(bench_servicememory taviro-service taviro_service_certs)
