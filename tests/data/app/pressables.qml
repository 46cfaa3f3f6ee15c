import QtQuick 2.15
import QtQuick.Controls 2.15

// One of each kind of button the app shows; each writes what it heard.
Column {
    property var heard: []
    function hear(what) { heard = heard.concat([what]) }

    Button { objectName: "button"; text: "Send"; onClicked: hear("button clicked") }
    Button { objectName: "disabled"; text: "Later"; enabled: false; onClicked: hear("disabled clicked") }
    ToolButton { objectName: "toolButton"; text: "Search"; onClicked: hear("toolButton clicked") }
    RoundButton { objectName: "roundButton"; text: "+"; onClicked: hear("roundButton clicked") }
    ItemDelegate {
        objectName: "row"
        text: "Followers"
        Accessible.role: Accessible.ListItem
        onClicked: hear("row clicked")
    }
    TabButton {
        objectName: "tab"
        text: "Home"
        checkable: false
        Accessible.role: Accessible.PageTab
        onClicked: hear("tab clicked")
    }
    CheckBox {
        objectName: "checkBox"
        text: "Private"
        onToggled: hear("checkBox toggled to " + checked)
        onClicked: hear("checkBox clicked")
    }
    Switch {
        objectName: "switch"
        text: "Location"
        checked: true
        onToggled: hear("switch toggled to " + checked)
        onClicked: hear("switch clicked")
    }
    RadioButton {
        objectName: "chosenRadio"
        text: "Everyone"
        checked: true
        onToggled: hear("chosenRadio toggled to " + checked)
        onClicked: hear("chosenRadio clicked")
    }
    RadioButton {
        objectName: "otherRadio"
        text: "Friends"
        onToggled: hear("otherRadio toggled to " + checked)
        onClicked: hear("otherRadio clicked")
    }
    MenuItem { objectName: "menuItem"; text: "Delete"; onTriggered: hear("menuItem triggered") }
}
