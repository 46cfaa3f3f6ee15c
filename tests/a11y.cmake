# The app as a screen reader sees it: tst_a11y.py drives the real app only
# through the accessibility tree, on an accessibility bus and X display of
# its own (Xvfb, dbus-daemon, at-spi2-registryd).
add_executable(a11yhost a11y/a11yhost.cpp)
target_link_libraries(a11yhost PRIVATE taviro_uiharness)
set_target_properties(a11yhost PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_test(NAME tst_a11y COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/a11y/tst_a11y.py $<TARGET_FILE:a11yhost>)
set_tests_properties(tst_a11y PROPERTIES TIMEOUT 300 LABELS "ui")
