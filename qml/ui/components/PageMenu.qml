import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// A page's menu of actions. Popups take no type size from the page, so the
// theme's is set here; the menu is as wide as its longest shown entry, up
// to the window's width, so no entry is cut on a narrow phone.
Menu {
    id: menu
    font.pixelSize: Theme.fontControl
    readonly property real widest: {
        var result = 0
        for (var i = 0; i < count; ++i) {
            var entry = itemAt(i)
            if (entry && entry.visible)
                result = Math.max(result, entry.implicitWidth)
        }
        return result
    }
    readonly property real windowWidth: parent && parent.Window.width > 0 ? parent.Window.width : Theme.dp(480)
    width: Math.min(Math.max(widest + leftPadding + rightPadding, Theme.dp(160)), windowWidth - Theme.spacing * 2)
}
