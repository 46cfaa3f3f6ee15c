import QtQuick 2.15
import QtTest 1.2
import "../../../qml/ui/components"

// A photo the queue could not get to the service: the frame says in words
// that it is kept and goes up later, with its title where it has one.
TestCase {
    id: test
    name: "UploadNotice"
    width: 480
    height: 854
    visible: true
    when: windowShown

    QtObject {
        id: fakeQueue
        signal uploadWaitingForService(string folderCode, string imageName)
        signal uploadFailed(string folderCode, string reason)
    }

    Component {
        id: noticeComponent
        UploadNotice { queue: fakeQueue }
    }

    function test_saysThePhotoWaits_data() {
        return [
            { tag: "titled", title: "Harbour at dawn",
              text: "\u201cHarbour at dawn\u201d is saved and will be posted when TAVIRO can reach the service." },
            { tag: "untitled", title: "",
              text: "Your photo is saved and will be posted when TAVIRO can reach the service." }
        ]
    }

    function test_saysThePhotoWaits(data) {
        const notice = createTemporaryObject(noticeComponent, test)
        verify(!notice.visible)
        fakeQueue.uploadWaitingForService("1765370000", data.title)
        tryCompare(notice, "opacity", 1)
        verify(notice.visible)
        compare(notice.message, data.text)
    }

    function test_otherQueueNewsSaysNothing() {
        const notice = createTemporaryObject(noticeComponent, test)
        // A refused photo is not waiting for the service: the queue page tells why.
        fakeQueue.uploadFailed("1765370000", "The photo is too large")
        compare(notice.message, "")
        compare(notice.opacity, 0)
    }

    // The frame's notice listens to the app's own queue.
    function test_theQueueAnnouncesIt() {
        verify(uploaderQueueModel)
        compare(typeof uploaderQueueModel.uploadWaitingForService, "function")
    }
}
