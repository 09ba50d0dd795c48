import QtQuick
import Ui

// A holder on the post map.
Pressable {
    id: root
    width: 353; height: 40
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    Caption { objectName: "Text"; x: 8; width: figures.x - 16; height: parent.height; color: Theme.vermilion; font.strikeout: root.hot }
    // Letters in words and loyalty by its seal, as on the chart; the name takes the room they leave.
    Row {
        id: figures
        anchors.right: parent.right; anchors.rightMargin: 5; height: parent.height
        spacing: 3
        Caption { objectName: "note"; width: Math.min(implicitWidth, 144 - loyalty.implicitWidth); height: parent.height; rightPadding: 5; color: Theme.inkSoft; font.pixelSize: Theme.tinySize }
        Sprite { y: (parent.height - height) / 2; width: 18; height: 18; sprite: "icons/seal" }
        Caption { id: loyalty; objectName: "lo"; height: parent.height; color: Theme.inkSoft; font.pixelSize: Theme.tinySize }
    }
}
