import QtQuick 2.15

// Says in words what the small queue badge cannot: a photo that could not
// reach the service is kept and goes up by itself once the service answers.
Toast {
    id: notice
    property var queue: uploaderQueueModel

    duration: 6000

    Connections {
        target: notice.queue
        ignoreUnknownSignals: true
        function onUploadWaitingForService(folderCode, imageName) {
            notice.show(imageName
                        ? qsTr("\u201c%1\u201d is saved and will be posted when TAVIRO can reach the service.").arg(imageName)
                        : qsTr("Your photo is saved and will be posted when TAVIRO can reach the service."))
        }
    }
}
