# The app under a Wayland compositor as phone shells run it: a headless
# weston of its own per screen size, the app rendering through EGL.
add_test(NAME tst_waylandstart COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/wayland/tst_waylandstart.py $<TARGET_FILE:taviro>)
set_tests_properties(tst_waylandstart PROPERTIES TIMEOUT 300 LABELS "ui")
# The compositor's client library, the GL driver (loaded and unloaded at run
# time, so no suppression can name it) and Qt's GL renderer on Wayland leave
# their allocations to the exit; our own code's leaks are checked by every
# other test, on the offscreen platform. Memory errors stay checked here.
if(TAVIRO_SANITIZE)
    set_tests_properties(tst_waylandstart PROPERTIES
        ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
endif()
