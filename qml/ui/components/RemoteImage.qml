import QtQuick 2.15
import TAVIROLib 1.0

// Every picture from the network is shown through this item, so the way
// pictures are fetched and cached is decided in one place. `kind` says what
// the picture is for: "thumbnail", "profile", "badge" or "large". Large
// pictures come through the service, which reports their progress on the
// signal hub; the others are fetched directly.
Item {
    id: remote

    property url source
    property string kind: "thumbnail"
    property int fillMode: Image.PreserveAspectCrop
    // An offline start shows this picture: the cache keeps its disk copy.
    property bool keepOffline: false
    readonly property real progress: ready ? 1 : 0
    readonly property bool ready: current && image.status === Image.Ready
    readonly property bool failed: current && image.status === Image.Error
    // The loader keeps its last picture while a new source loads (a list
    // reuses its items): show a picture only for the source it belongs to.
    property url shownSource
    readonly property bool current: String(shownSource) === String(source) && String(source).length > 0

    clip: true

    Rectangle {
        anchors.fill: parent
        color: Theme.placeholder
        visible: !remote.ready
    }

    CacheableImageLoader {
        id: loader
        cacheMode: remote.kind === "large" ? ImageCacheMode.CacheLargeImage
                 : remote.kind === "profile" ? ImageCacheMode.CacheProfileImage
                 : remote.kind === "badge" ? ImageCacheMode.CacheBadge
                 : ImageCacheMode.CacheThumbnail
        needOAuth: remote.kind === "large"
        keepOffline: remote.keepOffline
        sourceImagePath: remote.source
        onImageLoaded: function(path) {
            if (path.length === 0)
                return
            image.source = path.indexOf(":") < 0 ? "file://" + path : path
            remote.shownSource = loader.sourceImagePath
        }
    }

    Image {
        id: image
        anchors.fill: parent
        visible: remote.current
        fillMode: remote.fillMode
        // A picture the cache already holds decoded is taken at once, so it
        // shows in the frame its row appears; files are decoded off the GUI thread.
        asynchronous: String(source).indexOf("image://") !== 0
        sourceSize.width: remote.kind === "large" ? 0 : Math.max(remote.width, 1)
        smooth: true
    }
}
