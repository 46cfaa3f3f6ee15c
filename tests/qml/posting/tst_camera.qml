import QtQuick 2.15
import QtTest 1.2
import "../../../qml/ui/pages"
import "../../../qml/ui/components"

// The page shows at once, saying the camera is starting; without a camera
// it then says so in words and leads to the gallery.
TestCase {
    id: test
    name: "CameraPage"
    width: 480
    height: 854
    visible: true
    when: windowShown

    Component {
        id: pageComponent
        CameraPage { width: test.width; height: test.height }
    }

    SignalSpy { id: pushes; target: Navigator; signalName: "pushRequested" }

    function test_noCameraLeadsToTheGallery() {
        const page = createTemporaryObject(pageComponent, test)
        const camera = findChild(page, "camera")
        verify(camera.starting)
        verify(findChild(page, "cameraStarting").visible)
        verify(!findChild(page, "noCameraMessage").visible)
        tryCompare(camera, "starting", false, 60000)
        verify(!camera.available)
        verify(!findChild(page, "cameraStarting").visible)
        verify(findChild(page, "noCameraMessage").visible)
        verify(!findChild(page, "shutterButton").enabled)
        verify(!findChild(page, "flashButton").visible)
        mouseClick(findChild(page, "galleryButton"))
        compare(pushes.count, 1)
        compare(pushes.signalArguments[0][0], "GalleryPage.qml")
    }
}
