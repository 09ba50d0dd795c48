import QtQuick
import Ui

// Who holds a post: the portrait "Image", the name "Text", and beneath it the line "figures" and the loyalty "lo".
// Only the portrait and the name take a press; the rest leaves it to the post beneath.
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
    // Letters or arms in words, loyalty by its seal: spelt out, both would not fit a card of the chart.
    Row {
        id: line
        x: name.x; y: name.height; height: root.height - y
        spacing: 3
        Caption {
            objectName: "figures"
            // Its padding lies within its width: only the seal, the loyalty and the gaps between them are taken off.
            width: Math.min(implicitWidth,
                            name.width - (loyalty.visible ? seal.width + loyalty.implicitWidth + 2 * line.spacing : 0))
            height: parent.height
            rightPadding: 5
            font.pixelSize: Theme.tinySize
            minimumPixelSize: 12
        }
        Sprite { id: seal; visible: loyalty.visible; y: (parent.height - height) / 2; width: 18; height: 18; sprite: "icons/seal" }
        Caption { id: loyalty; objectName: "lo"; visible: text !== ""; height: parent.height; font.pixelSize: Theme.tinySize }
    }
}
