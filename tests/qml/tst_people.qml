import QtQuick 2.15
import QtTest 1.15
import TAVIROLib 1.0
import "../../qml/ui/components"
import "Find.js" as Find

// Profiles, people lists and linking an external network.
TestCase {
    id: test
    name: "People"
    // Shown, so that a page hidden and shown again notices it.
    visible: true
    when: windowShown
    width: 480
    height: 854

    readonly property UserManager account: Account
    // A reader of its own: what the screens wrote to the account file.
    UserManager { id: stored }
    SignalSpy { id: follows; target: globalServices; signalName: "setFollowStatus" }
    SignalSpy { id: blocks; target: globalServices; signalName: "blockedStatusChanged" }
    SignalSpy { id: twitterLinks; target: globalServices; signalName: "twitterLoggedInStatusChanged" }

    readonly property Component profilePage: Qt.createComponent("../../qml/ui/pages/ProfilePage.qml")
    readonly property Component peoplePage: Qt.createComponent("../../qml/ui/pages/PeoplePage.qml")
    readonly property Component linker: Qt.createComponent("../../qml/ui/components/NetworkLinker.qml")

    function profile(fields) {
        var answer = { success: true, user_id: 9, username: "lena", photo_cnt: 1, follower_cnt: 1,
                       following_cnt: 0, description: "", profile_picture_code: null, followed: false,
                       follow_requested: false, blocked: false, protected: true, recent_photos: [], badge: [] }
        for (var key in fields)
            answer[key] = fields[key]
        return answer
    }

    function init() {
        taviroServiceController.reset()
        account.setLoggedUserInformation(5, "demo", "tok", "sec")
        account.loadLoggedInAccount()
        follows.clear()
        blocks.clear()
        twitterLinks.clear()
    }

    function cleanup() {
        compare(taviroServiceController.unexpected, [])
    }

    function test_followPrivateUserAsks() {
        taviroServiceController.expect("getUserProfilesByUsername", profile({}))
        var page = createTemporaryObject(profilePage, test, { username: "lena" })
        compare(taviroServiceController.lastCall("getUserProfilesByUsername"), ["lena"])
        tryCompare(page, "loaded", true)
        verify(!page.canSeePhotos)
        var button = Find.all(page, function(item) { return item.objectName === "followButton" })[0]
        compare(button.text, "Ask to follow")
        taviroServiceController.expectSilent("followUser")
        button.clicked()
        compare(taviroServiceController.lastCall("followUser"), ["lena"])
        compare(page.followState, "requested")
        compare(button.text, "Requested")
        compare(Array.prototype.slice.call(follows.signalArguments[0]), ["lena", true])
        // A request is still no permission to see the photos.
        verify(!page.canSeePhotos)
    }

    function test_unfollowOpenUser() {
        taviroServiceController.expect("getUserProfilesByUsername", profile({ username: "anna_k", protected: false,
                                                                               followed: true }))
        var page = createTemporaryObject(profilePage, test, { username: "anna_k" })
        tryCompare(page, "loaded", true)
        verify(page.canSeePhotos)
        taviroServiceController.expectSilent("unfollowUser")
        page.toggleFollow()
        compare(taviroServiceController.lastCall("unfollowUser"), ["anna_k"])
        compare(page.followState, "none")
    }

    // The follow calls answer nothing: the followers count follows the button.
    function test_followersCountFollowsTheButton_data() {
        return [
            { tag: "follow", fields: { protected: false }, before: 1, after: 2 },
            { tag: "unfollow", fields: { protected: false, followed: true, follower_cnt: 2 }, before: 2, after: 1 },
            { tag: "ask", fields: {}, before: 1, after: 1 },
            { tag: "cancel the request", fields: { follow_requested: true }, before: 1, after: 1 }
        ]
    }

    function test_followersCountFollowsTheButton(data) {
        taviroServiceController.expect("getUserProfilesByUsername", profile(data.fields))
        var page = createTemporaryObject(profilePage, test, { username: "lena" })
        tryCompare(page, "loaded", true)
        var counter = Find.all(page, function(item) { return item.objectName === "followersCounter" })[0]
        compare(counter.value, data.before)
        taviroServiceController.expectSilent(page.followState === "none" ? "followUser" : "unfollowUser")
        page.toggleFollow()
        compare(counter.value, data.after)
    }

    // Following from another screen, or accepting a request, changes the own counts.
    function test_ownProfileCountsRefresh() {
        var own = profile({ username: "demo", user_id: 5, following_cnt: 2 })
        taviroServiceController.expect("getUserProfilesByUsername", own)
        var page = createTemporaryObject(profilePage, test, {})
        tryCompare(page, "loaded", true)
        page.visible = false
        globalServices.emitSetFollowStatus("anna_k", true)
        compare(taviroServiceController.callCount("getUserProfilesByUsername"), 1)
        taviroServiceController.expect("getUserProfilesByUsername", profile({ username: "demo", user_id: 5,
                                                                               following_cnt: 3 }))
        page.visible = true
        tryVerify(function() { return page.profile.following === 3 })
        taviroServiceController.expect("getUserProfilesByUsername", profile({ username: "demo", user_id: 5,
                                                                               follower_cnt: 2 }))
        Notifications.followRequestAnswered(31, true)
        tryVerify(function() { return page.profile.followers === 2 })
    }

    function test_blockAndUnblock() {
        taviroServiceController.expect("getUserProfilesByUsername", profile({ protected: false }))
        var page = createTemporaryObject(profilePage, test, { username: "lena" })
        tryCompare(page, "loaded", true)
        var dialog = Find.all(page, function(item) { return item.title === "Block lena?" })[0]
        taviroServiceController.expect("blockUser", { success: true })
        taviroServiceController.expect("getUserProfilesByUsername", profile({ protected: false, blocked: true }))
        dialog.call.begin()
        dialog.confirmed()
        compare(taviroServiceController.lastCall("blockUser"), [9])
        tryVerify(function() { return page.profile.blocked === true })
        compare(Array.prototype.slice.call(blocks.signalArguments[0]), [9, true])

        taviroServiceController.expect("unblockUser", { success: true })
        taviroServiceController.expect("getUserProfilesByUsername", profile({ protected: false }))
        page.unblock()
        compare(taviroServiceController.lastCall("unblockUser"), [9])
        tryVerify(function() { return page.profile.blocked === false })
        compare(Array.prototype.slice.call(blocks.signalArguments[1]), [9, false])
    }

    function test_refusedProfileSaysWhy_data() {
        return [
            { tag: "no such user", answer: { success: false, error_code: 5, reason: "No such user" },
              error: "No such user" },
            { tag: "blocked", answer: { success: false, error_code: 8, reason: "Blocked" },
              error: "You cannot see this: one of you has blocked the other." }
        ]
    }

    function test_refusedProfileSaysWhy(data) {
        taviroServiceController.expect("getUserProfilesByUsername", data.answer)
        var page = createTemporaryObject(profilePage, test, { username: "ghost" })
        tryCompare(page, "error", data.error)
        verify(!page.loaded)
    }

    function test_ownProfileKeepsTheAccountCurrent() {
        taviroServiceController.expect("getUserProfilesByUsername", profile({ username: "demo", user_id: 5,
                                                                               description: "Coffee", email: "d@x.org",
                                                                               photo_cnt: 3 }))
        var page = createTemporaryObject(profilePage, test, {})
        compare(taviroServiceController.lastCall("getUserProfilesByUsername"), ["demo"])
        tryCompare(page, "loaded", true)
        verify(page.own)
        account.loadLoggedInAccount()
        compare(account.getBio(), "Coffee")
        compare(account.getEmail(), "d@x.org")
        compare(account.getPhotoCount(), 3)
        compare(account.getToken(), "tok")
    }

    function people(names) {
        var rows = []
        for (var i = 0; i < names.length; ++i)
            rows.push({ id: 100 + i, user_id: 20 + i, username: names[i], follow: false, follow_requested: false,
                        protected: 0, blocked: false, photo_cnt: 1, follower_cnt: 0 })
        return { success: true, data: rows }
    }

    function test_listsPageWithTheOldestId_data() {
        return [
            { tag: "followers", kind: "followers", method: "getFollowers", first: ["anna_k", 30, 0, 0],
              more: ["anna_k", 30, 0, 129] },
            { tag: "following", kind: "following", method: "getFollowing", first: ["anna_k", 30, 0, 0],
              more: ["anna_k", 30, 0, 129] },
            { tag: "blocked", kind: "blocked", method: "getBlockedUser", first: [30, 0, 0], more: [30, 0, 129] }
        ]
    }

    function test_listsPageWithTheOldestId(data) {
        var names = []
        for (var i = 0; i < 30; ++i)
            names.push("member" + i)
        taviroServiceController.expect(data.method, people(names))
        var page = createTemporaryObject(peoplePage, test, { kind: data.kind, username: "anna_k" })
        compare(taviroServiceController.lastCall(data.method), data.first)
        tryCompare(taviroServiceController, "pending", [])
        taviroServiceController.expect(data.method, people(["last"]))
        page.loadMore()
        compare(taviroServiceController.lastCall(data.method), data.more)
        tryCompare(page, "hasMore", false)
        page.loadMore()
        compare(taviroServiceController.callCount(data.method), 2)
    }

    // Following from a list changes that person's follower count there at
    // once; the follow calls answer nothing to read.
    function test_followFromAListCountsThePerson() {
        taviroServiceController.expect("getFollowers", people(["anna_k", "jonas"]))
        var page = createTemporaryObject(peoplePage, test, { kind: "followers", username: "mira" })
        tryCompare(taviroServiceController, "pending", [])
        var list = Find.all(page, function(item) { return item.objectName === "peopleList" })[0]
        tryCompare(list, "count", 2)
        // A row as shown: its button and its follower count (the list may
        // make its rows again after a change).
        var shown = function(index) {
            var row = list.itemAtIndex(index)
            return row ? row.actionText + " " + /\u00B7 (\d+) follower/.exec(row.detail)[1] : ""
        }
        tryVerify(function() { return shown(0) === "Follow 0" }, 5000, shown(0))

        taviroServiceController.expectSilent("followUser")
        list.itemAtIndex(0).actionTriggered()
        compare(taviroServiceController.lastCall("followUser"), ["anna_k"])
        tryVerify(function() { return shown(0) === "Following 1" }, 5000, shown(0))
        tryVerify(function() { return shown(1) === "Follow 0" }, 5000, shown(1))

        taviroServiceController.expectSilent("unfollowUser")
        list.itemAtIndex(0).actionTriggered()
        tryVerify(function() { return shown(0) === "Follow 0" }, 5000, shown(0))
    }

    function test_searchSendsTheTypedName() {
        var page = createTemporaryObject(peoplePage, test, { kind: "search" })
        compare(taviroServiceController.calls, [])
        var field = Find.byPlaceholder(page, "User name")[0]
        taviroServiceController.expect("getSearchUser", people(["anna_k"]))
        field.text = " ann "
        page.search()
        compare(taviroServiceController.lastCall("getSearchUser"), ["ann", 30])
        tryCompare(taviroServiceController, "pending", [])
    }

    function test_linkTwitter() {
        var link = createTemporaryObject(linker, test, { network: "twitter" })
        taviroServiceController.expect("getTwitterToken", "oauth_token=req%2B1&oauth_token_secret=rs&oauth_callback_confirmed=true")
        link.start()
        tryCompare(link, "step", "authorizing")
        compare(link.requestToken, "req+1")
        tryVerify(function() { return urlRecorder.last.indexOf("/ext/twitter/oauth/authorize?oauth_token=req%2B1") > 0 })

        link.finish("http://127.0.0.1:8480/auth/twitter/?command=cb&oauth_token=other&oauth_verifier=v")
        verify(link.error.length > 0)
        compare(taviroServiceController.callCount("getTwitterAccessToken"), 0)

        taviroServiceController.expect("getTwitterAccessToken", "oauth_token=acc&oauth_token_secret=as&user_id=7&screen_name=twitter_a1")
        taviroServiceController.expect("updateTwitterProfile", { success: true, use_twitter: true })
        link.finish("http://127.0.0.1:8480/auth/twitter/?command=cb&oauth_token=req%2B1&oauth_verifier=v9")
        compare(link.error, "")
        compare(taviroServiceController.lastCall("getTwitterAccessToken"), ["req+1", "v9"])
        tryCompare(twitterLinks, "count", 1)
        compare(taviroServiceController.lastCall("updateTwitterProfile"), ["twitter_a1", "acc", "as", false])
        compare(link.step, "idle")
        account.loadLoggedInAccount()
        verify(account.isTwitterAvailable())
        compare(account.getToken(), "tok")
    }

    // Without a browser the page says so and gives the address to copy.
    function test_linkWithoutABrowser() {
        urlRecorder.setCatching(false)
        var link = createTemporaryObject(linker, test, { network: "tumblr" })
        taviroServiceController.expect("getTumblrToken", "oauth_token=rq7&oauth_token_secret=rs")
        link.start()
        tryCompare(link, "step", "authorizing")
        urlRecorder.setCatching(true)
        verify(link.browserFailed)
        verify(link.address.indexOf("/ext/tumblr/oauth/authorize?oauth_token=rq7") > 0, link.address)
        link.cancel()
        verify(!link.browserFailed)
    }

    function test_accessTokenSignedWithTheRequestSecret_data() {
        return [
            { tag: "tumblr", network: "tumblr", method: "getTumblrAccessToken", args: ["rq", "v", "rq", "rsec"] },
            { tag: "flickr", network: "flickr", method: "getFlickrAccessToken", args: ["rq", "v", "rq", "rsec"] },
            { tag: "dropbox", network: "dropbox", method: "getDropBoxAccessToken", args: ["rq", "rq", "rsec"] }
        ]
    }

    function test_accessTokenSignedWithTheRequestSecret(data) {
        var link = createTemporaryObject(linker, test, { network: data.network, step: "authorizing",
                                                         requestToken: "rq", requestSecret: "rsec" })
        taviroServiceController.expectError(data.method, 401, "Expired")
        link.finish("http://host/auth/" + data.network + "/?command=cb&oauth_token=rq&oauth_verifier=v&uid=3")
        compare(taviroServiceController.lastCall(data.method), data.args)
        tryCompare(link, "error", "Expired")
        compare(link.step, "authorizing")
    }

    function test_unlink() {
        account.setTwitterAvailibility(true)
        var link = createTemporaryObject(linker, test, { network: "twitter" })
        taviroServiceController.expect("updateTwitterProfile", { success: true, use_twitter: false })
        link.unlink()
        compare(taviroServiceController.lastCall("updateTwitterProfile"), ["", "", "", false])
        tryCompare(twitterLinks, "count", 1)
        compare(twitterLinks.signalArguments[0][0], false)
        account.loadLoggedInAccount()
        verify(!account.isTwitterAvailable())
    }

    // Every screen writes through the one account: a screen opened earlier
    // never saves an old copy over a change made later on another one.
    function test_screensShareOneAccount() {
        account.setTwitterAvailibility(true)
        var own = profile({ username: "demo", user_id: 5, protected: false })
        taviroServiceController.expect("getUserProfilesByUsername", own)
        var page = createTemporaryObject(profilePage, test, {})
        tryCompare(page, "loaded", true)
        var link = createTemporaryObject(linker, test, { network: "twitter" })
        taviroServiceController.expect("updateTwitterProfile", { success: true, use_twitter: false })
        link.unlink()
        tryCompare(twitterLinks, "count", 1)
        taviroServiceController.expect("getUserProfilesByUsername", own)
        page.load()
        tryCompare(taviroServiceController, "pending", [])
        stored.loadLoggedInAccount()
        verify(!stored.isTwitterAvailable())
        compare(stored.getToken(), "tok")
    }
}
