import QtQuick
import Ui

// A leading post on the chart, with its holder or an empty seat.
Card {
    id: root
    width: 242; height: 110
    clickable: true
    cursorShape: Qt.PointingHandCursor

    Caption { objectName: "Text"; x: 10; y: 3; width: parent.width - 46; height: 32; color: Theme.ink; font.pixelSize: 20; minimumPixelSize: 12 }
    Rectangle {
        x: parent.width - 32; y: 7; width: 24; height: 24; radius: 12
        color: Theme.vermilion
        Sprite { anchors.centerIn: parent; width: 14; height: 14; sprite: "icons/right" }
    }
    Item {
        objectName: "content"
        x: 8; y: 38; width: parent.width - 14; height: 64
        Holder { objectName: "jnamebt"; height: 64 }
    }
    Vacancy { objectName: "Image"; x: 8; y: 38; width: parent.width - 16; height: 64 }
}
