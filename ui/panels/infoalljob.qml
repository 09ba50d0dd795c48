import QtQuick
import Ui

Modal {
    Panel {
        anchors.verticalCenterOffset: 8
        width: 1552; height: 830
        padding: 30

        PostList { head: 58; foot: 70 }
        Item {
            objectName: "rrect"
            x: 334; width: parent.width - x; height: parent.height

            Label { objectName: "lists"; anchors.bottom: parent.bottom; width: 740; height: Theme.buttonHeight; font.pixelSize: 30 }
            Row { objectName: "content"; anchors.horizontalCenter: parent.horizontalCenter; spacing: 12 }
        }
        Row {
            objectName: "bts"
            anchors { bottom: parent.bottom; right: parent.right; rightMargin: 20 }
            spacing: Theme.gap
            Button { objectName: "backbt"; kind: "secondary" }
            Button { objectName: "enterbt" }
        }
    }
}
