# The Qt toolkit the whole tree builds against, chosen at configure time:
# -DTAVIRO_QT=5 (Qt 5.15) or -DTAVIRO_QT=6 (Qt 6.4 or later). Everything else
# names the versionless targets (Qt::Core, Qt::lupdate, qt_add_translation).
set(TAVIRO_QT 5 CACHE STRING "Qt major version to build against (5 or 6)")
set_property(CACHE TAVIRO_QT PROPERTY STRINGS 5 6)

set(TAVIRO_QT_COMPONENTS Core Gui Widgets Network Qml Quick DBus Multimedia Concurrent Test QuickTest LinguistTools)
if(TAVIRO_QT STREQUAL "6")
  find_package(Qt6 6.4 REQUIRED COMPONENTS ${TAVIRO_QT_COMPONENTS})
elseif(TAVIRO_QT STREQUAL "5")
  find_package(Qt5 5.15 REQUIRED COMPONENTS ${TAVIRO_QT_COMPONENTS})
else()
  message(FATAL_ERROR "TAVIRO_QT must be 5 or 6, not '${TAVIRO_QT}'")
endif()
message(STATUS "Building against Qt ${TAVIRO_QT} (${Qt${TAVIRO_QT}_VERSION})")
