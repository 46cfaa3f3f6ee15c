import QtQuick 2.15
import TAVIROLib 1.0

// One kind of service request of a page: pass it as the handler, call
// begin() when sending. It reads the answer natively (never in JavaScript),
// tracks busy and turns every refusal into words for the person. When its
// page goes away, the calls still waiting for it are cancelled, so no
// handler of a page runs after the page is gone.
TaviroServiceHandler {
    id: call

    // Form-encoded answers of the external networks are not JSON.
    property bool rawAnswer: false
    // The answer goes whole to a model's parseJSON: it is checked here but
    // not read into QML, and `answer` is null. The page hands `data` to the
    // model and calls unreadable() when the model refuses it.
    property bool modelAnswer: false
    property bool busy: false
    property string error: ""
    // The last failure was no answer at all (offline or timed out).
    property bool offline: false

    signal answered(var answer, var data)
    signal failed(string message, int errorCode)

    function begin() {
        busy = true
        error = ""
        offline = false
    }

    function fail(message, errorCode) {
        busy = false
        error = message
        failed(message, errorCode)
    }

    // A model could not take an answer that looked right here.
    function unreadable() {
        fail(qsTr("The service sent an answer TAVIRO cannot read."), 0)
    }

    function onTaviroServiceDataReceived(success, data) {
        busy = false
        if (rawAnswer) {
            answered(null, answerText(data))
            return
        }
        var result = modelAnswer ? checkAnswer(data) : readAnswer(data)
        if (!result.ok) {
            fail(refusalText(result), result.errorCode)
            return
        }
        answered(modelAnswer ? null : result.answer, data)
    }

    function onTaviroServiceError(statusCode, message) {
        offline = statusCode === 0
        if (statusCode === 0)
            fail(message === timeoutMessage
                 ? qsTr("The service did not answer in time. Check your connection and try again.")
                 : qsTr("TAVIRO cannot reach the service. Check your connection and try again. (%1)").arg(message), 0)
        else
            fail(message.length ? message : qsTr("The service refused the request (error %1).").arg(statusCode), 0)
    }

    function refusalText(result) {
        if (result.refusal === "toolarge")
            return qsTr("The service sent an answer too large for TAVIRO to read.")
        if (result.refusal === "unreadable")
            return qsTr("The service sent an answer TAVIRO cannot read.")
        if (result.errorCode === 7)
            return qsTr("This account is private. Follow it to see its photos and lists.")
        if (result.errorCode === 8)
            return qsTr("You cannot see this: one of you has blocked the other.")
        return result.reason.length ? result.reason : qsTr("The service refused the request.")
    }

    Component.onDestruction: cancelCalls()
}
