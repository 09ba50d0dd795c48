import QtQuick
import Ui

// A holder on the post map.
Pressable {
    id: root
    width: 353; height: 40
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    Caption { objectName: "Text"; x: 8; width: 160; height: parent.height; color: Theme.vermilion; font.strikeout: root.hot }
    Caption { objectName: "note"; x: 170; width: 178; height: parent.height; horizontalAlignment: Text.AlignRight; color: Theme.inkSoft; font.pixelSize: Theme.tinySize }
}
