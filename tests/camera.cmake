# Camera, capture keys, gallery picker and the simple image item.

# Video frames made from pictures, as the toolkit's camera delivers them.
add_library(taviro_videoframes STATIC support/videoframes.h support/videoframes_qt${TAVIRO_QT}.cpp)
target_include_directories(taviro_videoframes PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(taviro_videoframes PUBLIC Qt::Multimedia)

# The camera item over a fake camera backend, found through the tests' own
# plugin folder. Qt 5 only: Qt 6's QtMultimedia loads no outside camera
# backends (its backend interface is private), so on Qt 6 the item is tested
# on the GStreamer backend alone (tst_camera_capture, tst_posting_endtoend):
# the injected failures, locks and flash modes are not.
set(TAVIRO_TEST_PLUGIN_DIR ${CMAKE_BINARY_DIR}/tests/plugins)
if(TAVIRO_QT STREQUAL "5")
    add_library(taviro_fakecamera MODULE
        camera/fakecamera/fakecameracontrols.cpp camera/fakecamera/fakecameracontrols.h
        camera/fakecamera/fakecameraplugin.cpp camera/fakecamera/fakecameraplugin.h)
    target_link_libraries(taviro_fakecamera PRIVATE Qt::Multimedia)
    set_target_properties(taviro_fakecamera PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${TAVIRO_TEST_PLUGIN_DIR}/mediaservice)

    taviro_add_test(tst_tavirocamera SOURCES camera/tst_tavirocamera.cpp LIBS taviro_camera LABELS camera)
    target_compile_definitions(tst_tavirocamera PRIVATE TAVIRO_TEST_PLUGIN_DIR="${TAVIRO_TEST_PLUGIN_DIR}")
    add_dependencies(tst_tavirocamera taviro_fakecamera)
endif()

taviro_add_test(tst_tavirocamera_nocamera SOURCES camera/tst_tavirocamera_nocamera.cpp LIBS taviro_camera Qt::Qml LABELS camera)
taviro_add_test(tst_myvideosurface SOURCES camera/tst_myvideosurface_qt${TAVIRO_QT}.cpp
                LIBS taviro_camera taviro_videoframes LABELS camera)
if(TAVIRO_QT EQUAL 6)
    taviro_add_test(tst_yuvconversion SOURCES camera/tst_yuvconversion.cpp LIBS taviro_camera LABELS camera)
endif()
taviro_add_test(tst_focuszoneitem SOURCES camera/tst_focuszoneitem.cpp LIBS taviro_camera LABELS camera)
taviro_add_test(tst_symbiancameracapturer SOURCES camera/tst_symbiancameracapturer.cpp LIBS taviro_camera LABELS camera)
taviro_add_test(tst_simpleimage SOURCES camera/tst_simpleimage.cpp LIBS taviro_camera LABELS camera)
taviro_add_test(tst_photomodel SOURCES camera/tst_photomodel.cpp LIBS taviro_camera LABELS camera)
taviro_add_test(tst_thumbnailer SOURCES camera/tst_thumbnailer.cpp LIBS taviro_camera LABELS camera)
taviro_add_test(tst_photoitem SOURCES camera/tst_photoitem.cpp LIBS taviro_camera Qt::Qml LABELS camera)
taviro_add_test(tst_photopicker SOURCES camera/tst_photopicker.cpp LIBS taviro_camera LABELS camera)

# A real capture through QtMultimedia's GStreamer backend, frames from
# videotestsrc. Qt 5: a FIFO at /dev/video0, made in a private mount
# namespace by privatedevice.sh, passes for a camera with the help of a
# preloaded V4L2 shim. Qt 6 asks GStreamer's device monitor instead, which a
# preloaded shim makes list a stand-in camera.
if(TAVIRO_QT STREQUAL "5")
  add_library(taviro_camerashim SHARED camera/fakecamera/v4l2shim.c)
  target_link_libraries(taviro_camerashim PRIVATE ${CMAKE_DL_LIBS})
  set(TAVIRO_CAMERASHIM_ENV "QT_GSTREAMER_CAMERABIN_VIDEOSRC=videotestsrc")
else()
  pkg_check_modules(GSTREAMER REQUIRED IMPORTED_TARGET gstreamer-1.0)
  add_library(taviro_camerashim SHARED camera/fakecamera/gstcamerashim.c)
  target_link_libraries(taviro_camerashim PRIVATE PkgConfig::GSTREAMER ${CMAKE_DL_LIBS})
  set(TAVIRO_CAMERASHIM_ENV "QT_MEDIA_BACKEND=gstreamer")
endif()
# Preloaded into every process of the test, uninstrumented ones (the shell,
# GStreamer's plugin scanner) among them: it carries no sanitizer runtime.
if(TAVIRO_SANITIZE OR TAVIRO_FUZZ)
  target_compile_options(taviro_camerashim PRIVATE -fno-sanitize=all)
  target_link_options(taviro_camerashim PRIVATE -fno-sanitize=all)
endif()
set_target_properties(taviro_camerashim PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${TAVIRO_TEST_PLUGIN_DIR})
taviro_add_test(tst_camera_capture SOURCES camera/tst_camera_capture.cpp LIBS taviro_camera LABELS camera
                WRAPPER ${CMAKE_CURRENT_SOURCE_DIR}/camera/privatedevice.sh)
add_dependencies(tst_camera_capture taviro_camerashim)
set_property(TEST tst_camera_capture APPEND PROPERTY ENVIRONMENT
    "LD_PRELOAD=$<TARGET_FILE:taviro_camerashim>" "${TAVIRO_CAMERASHIM_ENV}")
set_property(TEST tst_camera_capture PROPERTY RUN_SERIAL TRUE)
