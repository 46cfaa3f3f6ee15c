import QtQuick 2.15
import QtTest 1.15
import TAVIROLib 1.0
import "../../qml/ui/components"
import "Find.js" as Find

// The home timeline and the notifications: which ids each request carries
// and how the answers land in the shared models.
TestCase {
    id: test
    name: "Feeds"
    when: windowShown
    width: 480
    height: 854

    readonly property UserManager account: Account
    SignalSpy { id: loves; target: globalServices; signalName: "setLovedCommentedData" }

    Component { id: notificationRow; NotificationRow { } }
    Component { id: homePage; Loader { source: "../../qml/ui/pages/HomePage.qml"; anchors.fill: parent } }

    function photo(id) {
        return { picture_id: id, picture_code: "c" + id, username: "anna_k", love_count: 1, done_love: false,
                 comment_count: 0, create_time: "2026-12-9 14:05:00", access_level: "0", salt: "s" + id }
    }
    function page(ids) {
        var rows = []
        for (var i = 0; i < ids.length; ++i)
            rows.push(photo(ids[i]))
        return { success: true, data: rows }
    }
    function rowIds() {
        var ids = []
        for (var i = 0; i < timelineModel.getCount(); ++i)
            ids.push(timelineModel.data(timelineModel.index(i, 0), 34))
        return ids
    }

    function init() {
        taviroServiceController.reset()
        account.setLoggedUserInformation(5, "demo", "tok", "sec")
        account.loadLoggedInAccount()
        timelineModel.clear()
        notificationModel.clear()
        notificationModel.lastReadNotificationId = 0
        loves.clear()
    }

    function cleanup() {
        compare(taviroServiceController.unexpected, [])
    }

    function test_firstStartAsksForTheNewestPage() {
        taviroServiceController.expect("getHomeTimeline", page([9, 8]))
        var home = createTemporaryObject(homePage, test).item
        compare(taviroServiceController.lastCall("getHomeTimeline"), [5, 1, 20, 0, 0])
        tryCompare(timelineModel, "isRefreshing", false)
        compare(rowIds(), [9, 8])
        // Nothing was on screen before: no summaries to refresh.
        compare(taviroServiceController.callCount("getPhotoSummary"), 0)
    }

    function test_refreshAboveSavedRowsThenSummaries() {
        timelineModel.parseJSON(taviroServiceController.bytes(JSON.stringify(page([7, 6]))), false)
        taviroServiceController.expect("getHomeTimeline", page([9, 8]))
        taviroServiceController.expect("getPhotoSummary", { success: true, data: [
            { picture_id: 6, love_count: 4, comment_count: 2, done_love: true, access_level: "0", salt: "s6" }] })
        createTemporaryObject(homePage, test)
        compare(taviroServiceController.lastCall("getHomeTimeline"), [5, 1, 20, 7, 0])
        tryCompare(taviroServiceController, "expectations", [])
        tryVerify(function() { return taviroServiceController.pending.length === 0 })
        compare(taviroServiceController.lastCall("getPhotoSummary"), ["c9,c8,c7,c6"])
        compare(rowIds(), [9, 8, 7, 6])
        tryCompare(timelineModel.data(timelineModel.index(3, 0), 33), "love_count", 4)
    }

    function test_loadMoreAsksForOlderThanTheLastRow() {
        taviroServiceController.expect("getHomeTimeline", page([9, 8]))
        var home = createTemporaryObject(homePage, test).item
        tryCompare(timelineModel, "isRefreshing", false)
        taviroServiceController.expect("getHomeTimeline", page([4]))
        home.loadMore()
        compare(taviroServiceController.lastCall("getHomeTimeline"), [5, 1, 20, 0, 8])
        tryCompare(timelineModel, "isLoadingMore", false)
        compare(rowIds(), [9, 8, 4])
        // An empty page means the end: no more requests.
        taviroServiceController.expect("getHomeTimeline", page([]))
        home.loadMore()
        tryCompare(home, "hasMore", false)
        home.loadMore()
        compare(taviroServiceController.callCount("getHomeTimeline"), 3)
    }

    // Rows that arrive below (load more) or above (refresh), and a love,
    // leave the person where they were reading.
    function test_changesKeepThePlace_data() {
        return [
            { tag: "load more", act: "more", answer: [4, 3], rows: 12, first: 5 },
            { tag: "refresh", act: "refresh", answer: [30, 29], rows: 12, first: 7 },
            { tag: "love", act: "love", rows: 10, first: 5 }
        ]
    }

    function test_changesKeepThePlace(data) {
        taviroServiceController.expect("getHomeTimeline", page([20, 19, 18, 17, 16, 15, 14, 13, 12, 11]))
        var home = createTemporaryObject(homePage, test).item
        tryCompare(timelineModel, "isRefreshing", false)
        var list = Find.all(home, function(item) { return item.objectName === "timeline" })[0]
        list.positionViewAtIndex(5, ListView.Beginning)
        compare(list.itemAt(list.width / 2, list.contentY + 1).photoId, 15)
        if (data.act === "more") {
            taviroServiceController.expect("getHomeTimeline", page(data.answer))
            home.loadMore()
        } else if (data.act === "refresh") {
            taviroServiceController.expect("getHomeTimeline", page(data.answer))
            taviroServiceController.expect("getPhotoSummary", { success: true, data: [] })
            home.refresh()
        } else {
            // What the hub hands every model after a love.
            timelineModel.setLovedCommentedData(15, 2, true, 0, false)
            compare(timelineModel.data(timelineModel.index(5, 0), 33).love_count, 2)
        }
        tryCompare(taviroServiceController, "expectations", [])
        tryVerify(function() { return timelineModel.getCount() === data.rows })
        tryVerify(function() { return list.indexAt(list.width / 2, list.contentY + 1) === data.first })
        compare(list.itemAt(list.width / 2, list.contentY + 1).photoId, 15)
    }

    // Answers of the wrong shape are said in words; the rows stay.
    function test_wrongShapesAreShown_data() {
        return [
            { tag: "\"success\" not true", answer: { success: "yes", data: [] } },
            { tag: "\"data\" not a list", answer: { success: true, data: { picture_id: 3 } } },
            { tag: "a list at the top", answer: "[{\"success\":true}]" },
            { tag: "no JSON", answer: "<html>busy</html>" }
        ]
    }

    function test_wrongShapesAreShown(data) {
        timelineModel.parseJSON(taviroServiceController.bytes(JSON.stringify(page([7, 6]))), false)
        taviroServiceController.expect("getHomeTimeline", data.answer)
        var home = createTemporaryObject(homePage, test).item
        tryCompare(home, "error", "The service sent an answer TAVIRO cannot read.")
        verify(!timelineModel.isRefreshing)
        compare(rowIds(), [7, 6])
    }

    function test_timeOutIsShown() {
        taviroServiceController.expectError("getHomeTimeline", 0, "The service did not answer in time.")
        var home = createTemporaryObject(homePage, test).item
        tryCompare(home, "error", "The service did not answer in time. Check your connection and try again.")
        verify(!timelineModel.isRefreshing)
    }

    // One error per page: an empty timeline says it in its empty state (the
    // banner stays empty), a timeline with rows in the banner above them.
    function test_failedRefreshIsShown_data() {
        return [ { tag: "empty timeline", rows: [] }, { tag: "saved rows", rows: [7, 6] } ]
    }

    function test_failedRefreshIsShown(data) {
        if (data.rows.length)
            timelineModel.parseJSON(taviroServiceController.bytes(JSON.stringify(page(data.rows))), false)
        taviroServiceController.expectError("getHomeTimeline", 0, "Host unreachable")
        var home = createTemporaryObject(homePage, test).item
        var message = "TAVIRO cannot reach the service. Check your connection and try again. (Host unreachable)"
        tryCompare(home, "error", message)
        verify(!timelineModel.isRefreshing)
        var banner = Find.all(home, function(item) { return item.dismissedText !== undefined })[0]
        compare(banner.text, data.rows.length ? message : "")
        var empty = Find.all(home, function(item) { return item.actionText !== undefined && item.title !== undefined })
        compare(empty[0].title, "Your timeline could not be loaded")
        compare(empty[0].text, message)
    }

    function test_loveGoesOutAndOnTheHub() {
        Photos.toggleLove(12, 3, false, 1, true)
        Photos.toggleLove(13, 1, true, 0, false)
        compare(taviroServiceController.calls, [{ method: "lovePicture", args: [12] },
                                                { method: "unlovePicture", args: [13] }])
        compare(loves.count, 2)
        compare(Array.prototype.slice.call(loves.signalArguments[0]), [12, 4, 1, 1, 1])
        compare(Array.prototype.slice.call(loves.signalArguments[1]), [13, 0, 0, 0, 0])
        taviroServiceController.reset()
    }

    // Notifications --------------------------------------------------------

    function notifications(extra) {
        var rows = [
            { id: 0, notification_type: 9, pinned: true, text: "1 Pending Friend Requests" },
            { id: 31, notification_type: 7, pinned: false, text: "jonas wants to follow you", username: "jonas",
              action_user_id: 11, user_id: 11 },
            { id: 30, notification_type: 1, pinned: false, text: "kalani loved your photo", username: "kalani" }
        ]
        return { success: true, stats: { total_count: extra || 2, love_count: 1, follow_request_count: 1,
                                          last_read_notification_id: 12 },
                 data: [{ type: "all", result: rows }, { type: "loved", result: [rows[2]] },
                        { type: "followed", result: [rows[0], rows[1]] }] }
    }

    function test_refreshReplacesInsteadOfStacking() {
        taviroServiceController.expect("getNotifications", notifications(2))
        taviroServiceController.expect("getNotifications", notifications(5))
        Notifications.refresh()
        compare(taviroServiceController.lastCall("getNotifications"), [30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])
        tryCompare(Notifications, "unreadCount", 2)
        Notifications.refresh()
        tryCompare(Notifications, "unreadCount", 5)
        notificationModel.switchListIndex(0)
        compare(notificationModel.rowCount(), 3)
        compare(notificationModel.lastReadNotificationId, 12)
        // The next request tells the service what was read.
        taviroServiceController.expect("getNotifications", notifications(0))
        Notifications.markAllAsRead()
        compare(Notifications.unreadCount, 0)
        compare(taviroServiceController.lastCall("getNotifications")[11], 31)
        tryCompare(taviroServiceController, "pending", [])
    }

    function test_loadMoreNamesOnlyItsTab_data() {
        return [
            { tag: "all", list: 0, position: 2, oldest: 30 },
            { tag: "loved", list: 1, position: 4, oldest: 30 },
            { tag: "followed, pinned summary skipped", list: 4, position: 10, oldest: 31 }
        ]
    }

    function test_loadMoreNamesOnlyItsTab(data) {
        taviroServiceController.expect("getNotifications", notifications(2))
        Notifications.refresh()
        tryCompare(Notifications.refreshCall, "busy", false)
        taviroServiceController.expect("getNotifications", { success: true, stats: {}, data: [] })
        Notifications.loadMore(data.list)
        var args = taviroServiceController.lastCall("getNotifications")
        for (var i = 1; i <= 10; ++i)
            compare(args[i], i === data.position ? data.oldest : 0, "argument " + i)
        tryCompare(Notifications.moreCall, "busy", false)
    }

    function test_followRequestAnsweredInPlace() {
        taviroServiceController.expect("getNotifications", notifications(2))
        Notifications.refresh()
        tryCompare(Notifications.refreshCall, "busy", false)
        Notifications.followRequestAnswered(11, true)
        notificationModel.switchListIndex(4)
        compare(notificationModel.rowCount(), 1)
        compare(notificationModel.data(notificationModel.index(0, 0), 66), 4)
        compare(notificationModel.data(notificationModel.index(0, 0), 64), "jonas is now following you")
        // The next start finds the answered request in the saved file.
        notificationModel.clear()
        verify(notificationModel.loadNotifications())
        notificationModel.switchListIndex(4)
        compare(notificationModel.data(notificationModel.index(0, 0), 66), 4)
    }

    // The declined request reads from the side of the one who declined it.
    function test_declinedRequestWording_data() {
        return [
            { tag: "declined", type: 8, message: "jonas's request is rejected",
              shown: "You declined jonas's request to follow you." },
            { tag: "accepted", type: 4, message: "jonas is now following you", shown: "jonas is now following you" }
        ]
    }

    function test_declinedRequestWording(data) {
        var row = createTemporaryObject(notificationRow, test, { type: data.type, message: data.message,
                                                                  username: "jonas" })
        var label = Find.all(row, function(item) { return item.objectName === "notificationText" })[0]
        compare(label.text, data.shown)
        compare(row.Accessible.name, data.shown)
    }
}
