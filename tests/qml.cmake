# Qt Quick Test: the pages' logic against a stand-in controller.
add_executable(tst_qmlpages qml/tst_qmlpages.cpp)
target_link_libraries(tst_qmlpages PRIVATE taviro_core Qt::QuickTest)
target_compile_definitions(tst_qmlpages PRIVATE
    QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/qml"
    TAVIRO_QML_TESTS="${CMAKE_CURRENT_SOURCE_DIR}/qml"
    TAVIRO_QML_SOURCE="${PROJECT_SOURCE_DIR}/qml")
set_target_properties(tst_qmlpages PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_test(NAME tst_qmlpages COMMAND tst_qmlpages)
set_tests_properties(tst_qmlpages PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;QTEST_DISABLE_STACK_DUMP=1"
    TIMEOUT 300 LABELS "ui")

# A page's calls end with the page: the real controller, a server that never answers.
taviro_add_test(tst_pagecalls SOURCES qml/tst_pagecalls.cpp service/captureserver.cpp service/captureserver.h
                LIBS taviro_core Qt::Quick LABELS ui)
target_compile_definitions(tst_pagecalls PRIVATE TAVIRO_QML_SOURCE="${PROJECT_SOURCE_DIR}/qml")
