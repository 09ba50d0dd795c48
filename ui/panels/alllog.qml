import QtQuick
import Ui

// The chronicle of the month.
Modal {
    Panel {
        width: 1240; height: 790
        anchors.verticalCenterOffset: 20
        closable: false

        ScrollList {
            id: page
            objectName: "rect"
            anchors { fill: parent; leftMargin: 24; rightMargin: 4; bottomMargin: 84 }
            spacing: 0
            followsEnd: true
        }
        Column {
            anchors.centerIn: page
            spacing: 28
            Row {
                visible: quiet.visible
                anchors.horizontalCenter: parent.horizontalCenter
                opacity: 0.6
                Sprite { width: 90; height: 60; sprite: "ornaments/cloud"; mirror: true }
                Sprite { width: 90; height: 60; sprite: "ornaments/cloud" }
            }
            Label {
                id: quiet
                objectName: "quiet"
                width: 1000
                horizontalAlignment: Text.AlignHCenter
                color: Theme.inkSoft
                font.pixelSize: Theme.headingSize
            }
        }
        Rule { anchors { top: page.bottom; topMargin: 2 } width: parent.width }
        Button { objectName: "enterbt"; width: 280; anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter } }
    }
}
