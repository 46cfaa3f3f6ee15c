import QtQuick 2.15
import QtQuick.Controls 2.15
import "../components"

// A new password, after the current one.
FormPage {
    id: page
    title: qsTr("Change password")
    property string done: ""

    // What is wrong with the fields as they are now; shown once the person
    // has tried to save, so it goes away as soon as the fields are fixed.
    readonly property string problem: current.text.length === 0 ? qsTr("Enter your current password.")
                                    : fresh.text.length < 6 ? qsTr("A password has at least 6 characters.")
                                    : fresh.text !== repeat.text ? qsTr("The two new passwords differ.") : ""
    property bool tried: false

    function edited() {
        done = ""
        if (!call.busy)
            call.error = ""
    }

    function save() {
        if (call.busy)
            return
        done = ""
        tried = true
        if (problem.length > 0)
            return
        call.begin()
        taviroServiceController.changePassword(current.text, fresh.text, call)
    }

    ServiceCall {
        id: call
        onAnswered: {
            page.tried = false
            current.text = ""
            fresh.text = ""
            repeat.text = ""
            page.done = qsTr("Your password is changed.")
        }
    }

    TextField {
        id: current
        width: parent.width
        echoMode: TextInput.Password
        placeholderText: qsTr("Current password")
        Accessible.name: qsTr("Current password")
        onTextChanged: page.edited()
    }
    TextField {
        id: fresh
        width: parent.width
        echoMode: TextInput.Password
        placeholderText: qsTr("New password")
        Accessible.name: qsTr("New password")
        onTextChanged: page.edited()
    }
    TextField {
        id: repeat
        width: parent.width
        echoMode: TextInput.Password
        placeholderText: qsTr("New password again")
        Accessible.name: qsTr("New password again")
        onTextChanged: page.edited()
        onAccepted: page.save()
    }
    Button {
        objectName: "changeButton"
        width: parent.width
        text: call.busy ? qsTr("Saving…") : qsTr("Change password")
        enabled: !call.busy
        highlighted: true
        Accessible.name: qsTr("Change password")
        onClicked: page.save()
    }
    // Below the button, so a message never moves it under the finger.
    Label {
        width: parent.width
        objectName: "passwordMessage"
        text: call.error.length ? call.error : page.tried && page.problem.length ? page.problem : page.done
        visible: text.length > 0
        color: text === page.done ? Theme.success : Theme.error
        wrapMode: Text.WordWrap
        Accessible.name: text
    }
}
