import QtQuick
import Ui

// The language choice. On the first run it is also the game's title page.
Modal {
    id: root
    property bool opening: false

    color: opening ? "#40140c09" : Theme.scrim

    Sheet {
        anchors.centerIn: parent
        width: 620; height: 500

        Sprite { x: (parent.width - width) / 2; y: 52; width: 88; height: 88; sprite: "icons/seal" }
        Heading { anchors.horizontalCenter: parent.horizontalCenter; y: 150; text: "朱批"; font { pixelSize: 84; letterSpacing: 12 } }
        Caption { anchors.horizontalCenter: parent.horizontalCenter; y: 262; text: "VERMILION"; font { pixelSize: 28; letterSpacing: 9 } }
        Rule { x: (parent.width - width) / 2; y: 326; width: 420 }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 372
            spacing: 40
            Button { objectName: "bt0"; width: 210 }
            Button { objectName: "bt1"; width: 210 }
        }
    }
}
