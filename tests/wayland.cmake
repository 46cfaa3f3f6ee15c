# The app under a Wayland compositor as phone shells run it: a headless
# weston of its own per screen size, the app rendering through EGL.
add_test(NAME tst_waylandstart COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/wayland/tst_waylandstart.py $<TARGET_FILE:taviro>)
set_tests_properties(tst_waylandstart PROPERTIES TIMEOUT 300 LABELS "ui")
