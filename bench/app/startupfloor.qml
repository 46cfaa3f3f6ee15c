import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15

// The floor start-up is measured against: a bare Material page with a header,
// 30 rows of local pictures and texts and a five-button bar.
Page {
    width: 480
    height: 854
    Material.theme: Material.Light
    Material.accent: "#e4572e"

    header: ToolBar {
        Label {
            anchors.centerIn: parent
            text: "TAVIRO"
            font.bold: true
            font.pixelSize: 20
        }
    }

    ListView {
        objectName: "timeline"
        anchors.fill: parent
        model: 30
        delegate: Column {
            width: ListView.view.width
            spacing: 6
            padding: 8
            Row {
                spacing: 8
                Image {
                    width: 40
                    height: 40
                    source: picturesFolder + "avatar" + (index % 5) + ".png"
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "anna_k"
                    font.bold: true
                }
            }
            Image {
                width: parent.width - 16
                height: width
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                source: picturesFolder + "photo" + (index % 10) + ".jpg"
            }
            Label { text: "Photo number " + (30 - index) }
            Label { text: (index % 7) + " loves · " + (index % 4) + " comments"; color: "#5f6577" }
        }
    }

    footer: TabBar {
        TabButton { text: "Home" }
        TabButton { text: "Popular" }
        TabButton { text: "Post" }
        TabButton { text: "Activity" }
        TabButton { text: "Profile" }
    }
}
