import QtQuick 2.15
import QtTest 1.15
import TAVIROLib 1.0
import "../../qml/ui/components"
import "Find.js" as Find

// The frame: tabs made on first visit, each with its own page stack, back
// through the stack and then to the home tab, and signing out.
TestCase {
    id: test
    name: "Frame"
    when: windowShown
    width: 480
    height: 854

    readonly property UserManager account: Account
    readonly property Component frame: Qt.createComponent("../../qml/ui/mainM.qml")

    function init() {
        taviroServiceController.reset()
        account.setLoggedUserInformation(5, "demo", "tok", "sec")
        account.loadLoggedInAccount()
        timelineModel.clear()
    }

    function cleanup() {
        compare(taviroServiceController.unexpected, [])
    }

    function start() {
        taviroServiceController.expect("getNotifications", { success: true, stats: { total_count: 3 }, data: [] })
        taviroServiceController.expect("getHomeTimeline", { success: true, data: [] })
        var root = createTemporaryObject(frame, test)
        verify(root.signedIn)
        tryCompare(taviroServiceController, "pending", [])
        return root
    }

    function test_tabsAreMadeOnFirstVisit() {
        var root = start()
        compare(root.openedTabs, [true, false, false, false, false])
        compare(Notifications.unreadCount, 3)
        root.showTab(2)
        compare(root.currentTab, 2)
        compare(root.openedTabs, [true, false, true, false, false])
        verify(root.currentStack() !== null)
    }

    function test_backWalksTheStackThenGoesHome() {
        var root = start()
        root.showTab(2)
        var stack = root.currentStack()
        Navigator.push("TermsPage.qml")
        Navigator.push("AboutPage.qml")
        compare(stack.depth, 3)
        root.goBack()
        compare(stack.depth, 2)
        // Tapping the open tab again goes back to its first page.
        root.showTab(2)
        compare(stack.depth, 1)
        root.goBack()
        compare(root.currentTab, 0)
        root.goBack()
        compare(root.currentTab, 0)
    }

    function test_signOutForgetsTheAccount() {
        var root = start()
        // The notifications tab asks again when it is opened.
        taviroServiceController.expect("getNotifications", { success: true, stats: { total_count: 3 }, data: [] })
        root.showTab(3)
        tryCompare(taviroServiceController, "pending", [])
        Navigator.signedOut()
        verify(!root.signedIn)
        compare(root.currentTab, 0)
        compare(root.openedTabs, [true, false, false, false, false])
        compare(Notifications.unreadCount, 0)
        account.loadLoggedInAccount()
        verify(!account.isLoggedIn())
        // The next person starts without the last one's notifications.
        verify(notificationModel.loadNotifications())
        verify(notificationModel.isBlank())
        verify(root.currentStack() !== null)
        compare(root.currentStack().depth, 1)
    }

    function test_tappingTheOpenTabGoesToTheTop() {
        var rows = []
        for (var i = 0; i < 10; ++i)
            rows.push({ picture_id: 100 - i, picture_code: "c" + i, username: "anna_k", name: "photo " + i,
                        create_time: "2026-12-9 14:05:00", access_level: "0", salt: "s" })
        taviroServiceController.expect("getNotifications", { success: true, stats: { total_count: 0 }, data: [] })
        taviroServiceController.expect("getHomeTimeline", { success: true, data: rows })
        var root = createTemporaryObject(frame, test)
        tryCompare(taviroServiceController, "pending", [])
        var list = Find.all(root, function(item) { return item.objectName === "timeline" })[0]
        tryCompare(list, "count", 10)
        list.contentY = list.originY + list.height * 2
        verify(!list.atYBeginning)
        // A page on top is left first; the next tap scrolls the list.
        Navigator.push("AboutPage.qml")
        root.showTab(0)
        compare(root.currentStack().depth, 1)
        verify(!list.atYBeginning)
        root.showTab(0)
        verify(list.atYBeginning)
    }

    // A title or caption changed on a photo page shows on the home card at
    // once, redrawn in place, and in the other shared lists.
    function test_textEditsReachTheSharedLists() {
        var rows = []
        for (var i = 0; i < 3; ++i)
            rows.push({ picture_id: 100 - i, picture_code: "c" + i, username: "anna_k", name: "photo " + i,
                        description: "caption " + i, create_time: "2026-12-9 14:05:00", access_level: "0",
                        salt: "s" })
        popularModel.parseJSON(taviroServiceController.bytes(JSON.stringify({ success: true, data: [rows[1]] })))
        taviroServiceController.expect("getNotifications", { success: true, stats: { total_count: 0 }, data: [] })
        taviroServiceController.expect("getHomeTimeline", { success: true, data: rows })
        var root = createTemporaryObject(frame, test)
        tryCompare(taviroServiceController, "pending", [])
        var list = Find.all(root, function(item) { return item.objectName === "timeline" })[0]
        tryCompare(list, "count", 3)
        var card = list.itemAtIndex(1)
        var text = function(name) {
            return Find.all(card, function(item) { return item.objectName === name })[0].text
        }
        compare(text("cardCaption"), "caption 1")

        globalServices.emitImageDescriptionChanged(99, "Cold water, warm sun")
        globalServices.emitImageCaptionChanged(99, "Lake")
        compare(list.itemAtIndex(1), card)
        compare(text("cardCaption"), "Cold water, warm sun")
        compare(text("cardTitle"), "Lake")
        compare(list.itemAtIndex(0).photo.description, "caption 0")
        var popular = popularModel.data(popularModel.index(0, 0), 33)
        compare(popular.description, "Cold water, warm sun")
        compare(popular.name, "Lake")
        popularModel.clear()
    }
}
