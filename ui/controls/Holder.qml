import QtQuick
import Ui

// Who holds a post: the portrait "Image", the name "Text" and the line "figures". Only the portrait and the name take
// a press; the rest leaves it to the post beneath.
Pressable {
    id: root
    property bool clickable: true

    width: height + 8 + Math.min(name.implicitWidth, parent.width - height - 8)
    acceptedButtons: clickable ? Qt.LeftButton : Qt.NoButton
    hoverEnabled: clickable
    cursorShape: Qt.PointingHandCursor

    Portrait { objectName: "Image"; width: root.height }
    Label {
        id: name
        objectName: "Text"
        x: root.height + 8; width: root.parent.width - x; height: root.height * 0.56
        color: root.clickable || root.selected ? Theme.vermilion : Theme.ink
        font { pixelSize: Theme.smallSize; underline: root.hot; bold: root.selected }
    }
    Caption {
        objectName: "figures"
        x: name.x; y: name.height; width: name.width; height: root.height - y
        font.pixelSize: Theme.tinySize
        minimumPixelSize: 12
    }
}
