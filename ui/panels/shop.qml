import QtQuick
import Ui

Modal {
    component Ware: Card {
        id: ware
        property alias picture: art.sprite

        width: 456; height: 486
        clickable: true
        cursorShape: Qt.PointingHandCursor

        Rectangle {
            x: 12; y: 12; width: parent.width - 24; height: 226
            radius: 3
            border.color: Theme.goldDark
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.lacquer }
                GradientStop { position: 1; color: Theme.lacquerLight }
            }
            Sprite { id: art; anchors.centerIn: parent; width: 396; height: 220 }
        }
        Heading {
            objectName: "text0"
            x: 20; y: 248; width: parent.width - 40; height: 48
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 28
        }
        Paragraph {
            objectName: "about"
            x: 28; y: 302; width: parent.width - 56
            horizontalAlignment: Text.AlignHCenter
            color: Theme.inkSoft
            font.pixelSize: Theme.smallSize
        }
        Rectangle {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: ware.down ? 18 : 20 }
            width: 240; height: 54
            radius: Theme.radius
            color: ware.down ? Theme.vermilionDark : ware.hot ? Theme.vermilionLight : Theme.vermilion
            border.color: Theme.vermilionDark
            Rectangle { anchors { fill: parent; margins: 4 } radius: 2; color: "transparent"; border.color: Theme.goldLight; opacity: 0.55 }
            Row {
                anchors.centerIn: parent
                spacing: 10
                Sprite { sprite: "icons/jade" }
                Label { objectName: "text1"; height: 32; color: Theme.paperLight }
            }
        }
    }

    Panel {
        width: 1040; height: 730

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            Sprite { sprite: "icons/jade" }
            Label { objectName: "balance"; height: 32; color: Theme.jade }
        }
        Row {
            y: 52
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 32
            Ware { objectName: "bt0"; picture: "icons/salve" }
            Ware { objectName: "bt1"; picture: "icons/incense" }
        }
        Button { objectName: "enterbt"; kind: "secondary"; anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter } }
    }
}
