import QtQuick 2.15
import QtQuick.Controls 2.15

// A modal question whose OK button sends one service request: it stays
// open, busy, until the answer comes, and shows a refusal in words.
Dialog {
    id: dialog
    property alias call: call
    property string okText: qsTr("OK")
    property bool okEnabled: true
    default property alias content: column.data
    signal confirmed()
    signal succeeded(var answer)

    modal: true
    // Centred on whole pixels: at half a pixel the edges of the dialog and
    // its shadow leave light marks.
    parent: Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    // Popups take no type size from the page: the theme's, set here.
    font.pixelSize: Theme.fontControl
    padding: Theme.spacingLarge
    topPadding: Theme.spacing
    width: Math.min(parent ? parent.width - Theme.spacingLarge * 2 : Theme.dp(400), Theme.dp(460))
    closePolicy: call.busy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: call.error = ""

    ServiceCall {
        id: call
        onAnswered: function(answer) { dialog.succeeded(answer); dialog.close() }
    }

    // A long title wraps rather than being cut on a narrow phone.
    header: Label {
        text: dialog.title
        visible: text.length > 0
        padding: Theme.spacingLarge
        bottomPadding: 0
        wrapMode: Text.WordWrap
        font.bold: true
        font.pixelSize: Theme.fontLarge
        color: Theme.text
    }

    contentItem: Column {
        id: column
        spacing: Theme.spacing
    }

    footer: Column {
        width: dialog.width
        Label {
            x: Theme.spacingLarge
            width: parent.width - Theme.spacingLarge * 2
            text: call.error
            visible: text.length > 0
            wrapMode: Text.WordWrap
            color: Theme.error
            font.pixelSize: Theme.fontSmall
        }
        DialogButtonBox {
            width: parent.width
            // The dialog's own surface shows through: no second white box
            // whose corners stick out past the dialog's.
            background: Item { }
            Button {
                text: qsTr("Cancel")
                flat: true
                enabled: !call.busy
                Accessible.name: qsTr("Cancel")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                text: call.busy ? qsTr("Please wait…") : dialog.okText
                flat: true
                enabled: !call.busy && dialog.okEnabled
                Accessible.name: dialog.okText
                onClicked: { call.begin(); dialog.confirmed() }
            }
            onRejected: dialog.close()
        }
    }
}
