import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import TAVIROLib 1.0
import "components"

// The frame: the account pages while signed out; afterwards five tabs, each
// with its own page stack, over the bottom navigation bar. It is a control
// so that every control inside takes its type size from the theme.
Page {
    id: root
    width: 480
    height: 854
    font.pixelSize: Theme.dp(15)
    Accessible.name: "TAVIRO"
    background: Rectangle { color: Theme.background }

    property bool signedIn: account.isLoggedIn()
    property int currentTab: 0
    // Tabs opened since signing in; the others have no pages yet.
    property var openedTabs: [true, false, false, false, false]

    Material.theme: Material.Light
    Material.accent: Theme.accent
    Material.primary: Theme.accent
    Material.background: Theme.background

    readonly property UserManager account: Account

    // Text grows with the window up to half again its size; the controls keep
    // their own heights, so a wider window shows more rather than bigger.
    Binding { target: Theme; property: "scale"; value: Math.max(0.75, Math.min(root.width / 480, 1.5)) }

    readonly property var tabPages: ["HomePage.qml", "PopularPage.qml", "CameraPage.qml", "NotificationsPage.qml",
                                     "ProfilePage.qml"]

    function currentStack() {
        if (!signedIn)
            return accountPages.item
        var loader = tabRepeater.itemAt(currentTab)
        return loader && loader.item ? loader.item : null
    }

    function showTab(index) {
        if (index === currentTab) {
            // Tapping the open tab again goes back to its first page, and
            // on the first page to the top of its list.
            var stack = currentStack()
            if (stack && stack.depth > 1)
                stack.pop(null)
            else if (stack && stack.currentItem && typeof stack.currentItem.scrollToTop === "function")
                stack.currentItem.scrollToTop()
            return
        }
        if (!openedTabs[index]) {
            var opened = openedTabs.slice()
            opened[index] = true
            openedTabs = opened
        }
        currentTab = index
    }

    function openPage(page, properties) { Navigator.push(page, properties) }

    function goBack() {
        var stack = currentStack()
        if (stack && stack.depth > 1)
            stack.pop()
        else if (signedIn && currentTab !== 0)
            currentTab = 0
    }

    function enterApp() {
        account.loadLoggedInAccount()
        currentTab = 0
        signedIn = true
        Notifications.refresh()
        uploaderQueueModel.loadQueues()
    }

    function leaveApp() {
        account.logout()
        signedIn = false
        timelineModel.clear()
        popularModel.clear()
        Notifications.reset()
        nami.clearCookies()
        currentTab = 0
        openedTabs = [true, false, false, false, false]
    }

    Connections {
        target: Navigator
        function onPushRequested(page, properties) {
            var stack = root.currentStack()
            if (stack)
                stack.push(String(Qt.resolvedUrl("pages/" + page)), properties)
        }
        function onBackRequested() { root.goBack() }
        function onTabRequested(index) { root.showTab(index) }
        function onSignedIn() { root.enterApp() }
        function onSignedOut() { root.leaveApp() }
    }

    // The shared models follow every change announced on the hub.
    Connections {
        target: globalServices
        function onSetLovedCommentedData(picture_id, love_count, done_love, comment_count, done_comment) {
            timelineModel.setLovedCommentedData(picture_id, love_count, done_love !== 0, comment_count, done_comment !== 0)
            popularModel.setLovedCommentedData(picture_id, love_count, done_love !== 0, comment_count, done_comment !== 0)
            notificationModel.setLovedCommentedData(picture_id, love_count, done_love !== 0, comment_count,
                                                    done_comment !== 0)
        }
        function onPictureDeleted(picture_id) {
            timelineModel.removePictureById(picture_id)
            popularModel.removePictureById(picture_id)
        }
        function onImageCaptionChanged(picture_id, caption) {
            timelineModel.setPhotoName(picture_id, caption)
            popularModel.setPhotoName(picture_id, caption)
            notificationModel.setPhotoName(picture_id, caption)
        }
        function onImageDescriptionChanged(picture_id, description) {
            timelineModel.setPhotoDescription(picture_id, description)
            popularModel.setPhotoDescription(picture_id, description)
            notificationModel.setPhotoDescription(picture_id, description)
        }
        function onAccessLevelSaltChanged(picture_id, access_level, salt) {
            timelineModel.setAccessLevelSalt(picture_id, access_level, salt)
        }
        function onSetFollowStatus(username, followed) {
            notificationModel.setFollow(username, followed)
        }
        function onGoToTimelineTab() { root.showTab(0) }
    }

    Shortcut {
        sequences: ["Esc", "Back"]
        onActivated: root.goBack()
    }

    Timer {
        interval: 120000
        repeat: true
        running: root.signedIn
        onTriggered: Notifications.refresh()
    }

    Component.onCompleted: {
        if (signedIn) {
            // Offline start: last session's notifications until the service answers.
            notificationModel.loadNotifications()
            Notifications.refresh()
            // Photos queued in an earlier run go on uploading.
            uploaderQueueModel.loadQueues()
        }
    }

    Loader {
        id: accountPages
        anchors.fill: parent
        active: !root.signedIn
        sourceComponent: StackView {
            initialItem: String(Qt.resolvedUrl("pages/SignInPage.qml"))
        }
    }

    StackLayout {
        id: tabs
        visible: root.signedIn
        anchors.top: parent.top
        anchors.bottom: navBar.top
        width: parent.width
        currentIndex: root.currentTab

        Repeater {
            id: tabRepeater
            model: root.tabPages
            // A tab's pages are made when it is first opened, so start-up
            // only builds the home timeline.
            Loader {
                active: root.signedIn && root.openedTabs[index] === true
                sourceComponent: StackView {
                    initialItem: String(Qt.resolvedUrl("pages/" + modelData))
                }
            }
        }
    }

    UploadQueueIndicator {
        id: queueIndicator
        objectName: "uploadIndicator"
        visible: root.signedIn && count > 0
        anchors.right: parent.right
        anchors.bottom: navBar.top
        anchors.margins: Theme.spacingSmall
    }

    UploadNotice {
        objectName: "uploadNotice"
        anchors.bottom: queueIndicator.top
        anchors.bottomMargin: Theme.spacingSmall
    }

    NavBar {
        id: navBar
        visible: root.signedIn
        anchors.bottom: parent.bottom
        width: parent.width
        currentIndex: root.currentTab
        unreadCount: Notifications.unreadCount
        onTabClicked: function(index) { root.showTab(index) }
    }
}
