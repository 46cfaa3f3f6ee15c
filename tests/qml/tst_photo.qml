import QtQuick 2.15
import QtTest 1.15
import TAVIROLib 1.0
import "../../qml/ui/components"
import "Find.js" as Find

// One photo: its addresses, its comments, and the owner's changes, which
// must reach every screen through the hub.
TestCase {
    id: test
    name: "Photo"
    when: windowShown
    width: 480
    height: 854

    readonly property UserManager account: Account
    SignalSpy { id: counters; target: globalServices; signalName: "setLovedCommentedData" }
    SignalSpy { id: salts; target: globalServices; signalName: "accessLevelSaltChanged" }
    SignalSpy { id: deletions; target: globalServices; signalName: "pictureDeleted" }
    SignalSpy { id: back; target: Navigator; signalName: "backRequested" }
    SignalSpy { id: titles; target: globalServices; signalName: "imageCaptionChanged" }
    SignalSpy { id: captions; target: globalServices; signalName: "imageDescriptionChanged" }

    readonly property Component commentsPage: Qt.createComponent("../../qml/ui/pages/CommentsPage.qml")
    readonly property Component photoPage: Qt.createComponent("../../qml/ui/pages/PhotoPage.qml")
    readonly property Component photoCard: Qt.createComponent("../../qml/ui/components/PhotoCard.qml")

    readonly property var record: ({ picture_id: 12, picture_code: "Rw9", user_id: 5, username: "demo",
                                     name: "Morning", description: "First swim of the year", love_count: 4, done_love: false, comment_count: 2,
                                     done_comment: false, access_level: "0", salt: "aa" })

    function init() {
        taviroServiceController.reset()
        account.setLoggedUserInformation(5, "demo", "tok", "sec")
        account.loadLoggedInAccount()
        counters.clear()
        salts.clear()
        deletions.clear()
        back.clear()
        titles.clear()
        captions.clear()
    }

    function cleanup() {
        Theme.scale = 1.0
        compare(taviroServiceController.unexpected, [])
    }

    function test_address_data() {
        var base = "http://h/photos/Rw9/"
        return [
            { tag: "public", photo: { image_url_medium: base + "medium", access_level: "0", salt: "aa" },
              size: "medium", address: base + "medium" },
            { tag: "falls back to a smaller size", photo: { image_url_small: base + "small" }, size: "large",
              address: base + "small" },
            { tag: "private account keeps its salt", photo: { image_url_large: base + "large?salt=aa",
                                                              access_level: "0", salt: "aa" },
              size: "large", address: base + "large?salt=aa" },
            { tag: "new salt after a privacy change", photo: { image_url_large: base + "large?salt=aa",
                                                               access_level: "1", salt: "bb" },
              size: "large", address: base + "large?salt=bb" },
            { tag: "made private: salt added", photo: { image_url_large: base + "large", access_level: "2",
                                                        salt: "cc" },
              size: "large", address: base + "large?salt=cc" },
            { tag: "nothing to show", photo: {}, size: "large", address: "" }
        ]
    }

    function test_address(data) {
        compare(Photos.address(data.photo, data.size), data.address)
    }

    function test_profileAddress_data() {
        return [
            { tag: "a picture", code: "Xk2", ends: "/photos/Xk2/thumb" },
            { tag: "none", code: "null", ends: "" },
            { tag: "empty", code: "", ends: "" }
        ]
    }

    function test_profileAddress(data) {
        var address = Photos.profileAddress(data.code)
        if (data.ends.length)
            verify(address.indexOf("http") === 0 && address.slice(-data.ends.length) === data.ends, address)
        else
            compare(address, "")
    }

    function comments(ids, count) {
        var rows = []
        for (var i = 0; i < ids.length; ++i)
            rows.push({ comment_id: ids[i], user_id: ids[i] === 40 ? 5 : 3, comment_user_id: 3,
                        username: ids[i] === 40 ? "demo" : "anna_k", text: "note " + ids[i],
                        create_time: "2026-12-9 14:05:00" })
        return { success: true, data: rows, has_more: false,
                 stats: { love_count: 4, comment_count: count, done_love: true } }
    }

    function test_postAReply() {
        taviroServiceController.expect("getCommentList", comments([41, 40], 2))
        var page = createTemporaryObject(commentsPage, test, { photo: record })
        compare(taviroServiceController.lastCall("getCommentList"), [12, 1, 20, 0, 0])
        tryCompare(counters, "count", 1)
        compare(Array.prototype.slice.call(counters.signalArguments[0]), [12, 4, 1, 2, 0])

        page.reply(41, "anna_k")
        var composer = Find.byPlaceholder(page, "Add a comment…")[0]
        composer.text = composer.text + "thank you"
        taviroServiceController.expect("postComment", { success: true, comment_id: 42, picture_id: 12 })
        taviroServiceController.expect("getCommentList", comments([42, 41, 40], 3))
        page.send()
        compare(taviroServiceController.lastCall("postComment"), ["@anna_k thank you", 12, 41])
        tryCompare(counters, "count", 2)
        compare(Array.prototype.slice.call(counters.signalArguments[1]), [12, 4, 1, 3, 1])
        compare(composer.text, "")
        compare(page.replyToId, 0)
    }

    function test_blankCommentIsNotSent() {
        taviroServiceController.expect("getCommentList", comments([], 0))
        var page = createTemporaryObject(commentsPage, test, { photo: record })
        tryCompare(taviroServiceController, "pending", [])
        Find.byPlaceholder(page, "Add a comment…")[0].text = "   "
        page.send()
        compare(taviroServiceController.callCount("postComment"), 0)
    }

    // A label with no text is hidden.
    function shown(item, name) {
        return Find.all(item, function(candidate) { return candidate.objectName === name })[0].text
    }

    function test_titleThenCaption() {
        var card = createTemporaryObject(photoCard, test, { photo: record })
        compare(shown(card, "cardTitle"), "Morning")
        compare(shown(card, "cardCaption"), "First swim of the year")
        var page = createTemporaryObject(photoPage, test, { photo: record })
        compare(shown(page, "photoTitle"), "Morning")
        compare(shown(page, "photoCaption"), "First swim of the year")
        var untitled = createTemporaryObject(photoPage, test, { photo: { picture_id: 13, user_id: 5 } })
        compare(shown(untitled, "photoTitle"), "")
        compare(shown(untitled, "photoCaption"), "")
    }

    // Each text has its own dialog, call and hub signal.
    function test_titleAndCaptionEditedApart_data() {
        return [
            { tag: "title", dialog: "Edit title", field: "Title", method: "editCaption", text: "Lake",
              title: "Lake", caption: "First swim of the year", spy: titles, other: captions },
            { tag: "caption", dialog: "Edit caption", field: "Say something about the photo",
              method: "editDescription", text: "Cold water, warm sun", title: "Morning",
              caption: "Cold water, warm sun", spy: captions, other: titles }
        ]
    }

    function test_titleAndCaptionEditedApart(data) {
        var page = createTemporaryObject(photoPage, test, { photo: record })
        var dialog = Find.all(page, function(item) { return item.title === data.dialog })[0]
        dialog.open()
        var field = Find.byPlaceholder(dialog, data.field)[0]
        tryCompare(field, "text", data.tag === "title" ? "Morning" : "First swim of the year")
        field.text = data.text
        taviroServiceController.expect(data.method, { success: true, picture_id: 12 })
        dialog.call.begin()
        dialog.confirmed()
        compare(taviroServiceController.lastCall(data.method), [12, data.text])
        tryCompare(dialog, "opened", false)
        compare(shown(page, "photoTitle"), data.title)
        compare(shown(page, "photoCaption"), data.caption)
        compare(data.spy.count, 1)
        compare(Array.prototype.slice.call(data.spy.signalArguments[0]), [12, data.text])
        compare(data.other.count, 0)
    }

    // Another page showing the same photo follows an edit made elsewhere.
    function test_editsMadeElsewhereAreShown() {
        var page = createTemporaryObject(photoPage, test, { photo: record })
        globalServices.emitImageDescriptionChanged(13, "Someone else's photo")
        globalServices.emitImageDescriptionChanged(12, "Cold water, warm sun")
        globalServices.emitImageCaptionChanged(12, "Lake")
        compare(shown(page, "photoTitle"), "Lake")
        compare(shown(page, "photoCaption"), "Cold water, warm sun")
    }

    // Every entry of the owner's menu shows whole, at either type size.
    function test_menuEntriesFit_data() {
        return [{ tag: "480 px", scale: 1.0 }, { tag: "360 px", scale: 0.75 }]
    }

    function test_menuEntriesFit(data) {
        Theme.scale = data.scale
        var page = createTemporaryObject(photoPage, test, { photo: record, width: test.width, height: test.height })
        var button = Find.all(page, function(item) { return item.objectName === "photoMenu" })[0]
        button.clicked()
        var menu = Find.all(page, function(item) { return item.objectName === "photoActions" })[0]
        tryCompare(menu, "opened", true)
        var shown = 0
        for (var i = 0; i < menu.count; ++i) {
            var entry = menu.itemAt(i)
            if (!entry.visible)
                continue
            ++shown
            verify(entry.width >= entry.implicitWidth, entry.text + ": " + entry.width + " < " + entry.implicitWidth)
            compare(entry.font.pixelSize, Theme.fontControl)
        }
        compare(shown, 6)
        menu.close()
    }

    function test_privacyChangeTravels() {
        var page = createTemporaryObject(photoPage, test, { photo: record })
        verify(page.mine)
        var dialog = Find.all(page, function(item) { return item.title === "Who can see this photo" })[0]
        dialog.open()
        dialog.chosen = "1"
        taviroServiceController.expect("changePhotoAccessLevel", { success: true, picture_id: 12, access_level: "1",
                                                                    salt: "bb" })
        dialog.call.begin()
        dialog.confirmed()
        compare(taviroServiceController.lastCall("changePhotoAccessLevel"), [12, 1])
        tryCompare(salts, "count", 1)
        compare(Array.prototype.slice.call(salts.signalArguments[0]), [12, "1", "bb"])
        compare(page.accessLevel, "1")
        compare(page.salt, "bb")
    }

    function test_deleteLeavesThePage() {
        var page = createTemporaryObject(photoPage, test, { photo: record })
        var dialog = Find.all(page, function(item) { return item.title === "Delete this photo?" })[0]
        taviroServiceController.expect("deletePicture", { success: true })
        dialog.call.begin()
        dialog.confirmed()
        compare(taviroServiceController.lastCall("deletePicture"), [12])
        tryCompare(deletions, "count", 1)
        compare(back.count, 1)
    }

    function test_refusedDeleteStaysAndSays() {
        var page = createTemporaryObject(photoPage, test, { photo: record })
        var dialog = Find.all(page, function(item) { return item.title === "Delete this photo?" })[0]
        taviroServiceController.expect("deletePicture", { success: false, error_code: 6, reason: "Not your photo" })
        dialog.call.begin()
        dialog.confirmed()
        tryCompare(dialog.call, "error", "Not your photo")
        compare(deletions.count, 0)
        compare(back.count, 0)
    }
}
