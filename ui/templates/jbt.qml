import QtQuick
import Ui

// A post in a list of all posts, with room for a holder in each seat.
Card {
    id: root
    property int seats: 1
    property int span: 1

    width: 282 * span - 8; height: 44 + 54 * Math.ceil(seats / span)
    clickable: true
    cursorShape: Qt.PointingHandCursor

    Rectangle { x: 4; y: 4; width: parent.width - 8; height: 34; radius: 3; color: Theme.paperShade }
    Caption {
        objectName: "Text"
        x: 8; y: 4; width: parent.width - 16; height: 34
        horizontalAlignment: Text.AlignHCenter
        color: Theme.vermilionDark
        fontSizeMode: Text.Fit
        minimumPixelSize: 11
        wrapMode: Text.Wrap
    }
    Item { objectName: "content"; readonly property int span: root.span; x: 8; y: 42; width: 258 }
    Vacancy { objectName: "Image"; x: 8; y: 42; width: parent.width - 16; height: parent.height - 48 }
}
