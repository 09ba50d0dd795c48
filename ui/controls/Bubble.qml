import QtQuick
import Ui

// What a person says, filled by `showtalk`: one line as wide as its words, or several at `maximumWidth`.
// `tail` is the side on which the speaker stands: "left", "right", "top", "bottom" or "".
Rectangle {
    id: root
    property real maximumWidth: 395
    property string tail: "left"
    property alias label: label

    width: Math.min(maximumWidth, Math.ceil(natural.advanceWidth) + 55)
    height: Math.max(50, label.height + 22)
    radius: 12
    color: Theme.paperLight
    border.color: Theme.goldDark

    TextMetrics { id: natural; font: label.font; text: label.text.replace(/<[^>]*>/g, "") }
    Rectangle {
        z: -1
        visible: root.tail !== ""
        x: (root.tail === "left" ? 0 : root.tail === "right" ? root.width : Math.min(60, root.width / 2)) - 8
        y: (root.tail === "top" ? 0 : root.tail === "bottom" ? root.height : 28) - 8
        width: 16; height: 16; rotation: 45
        antialiasing: true
        color: Theme.goldDark
    }
    Paragraph { id: label; objectName: "Text"; x: 24; y: 13; width: root.width - 46 }
}
