import QtQuick
import Ui

// One sentence of a chronicle, in the child "text1", behind a small gold lozenge and over a faint rule.
Item {
    property alias label: label

    width: parent ? parent.width : 600
    height: label.height + 6

    Rectangle { x: 6; y: label.font.pixelSize * 0.6 - 4; width: 8; height: 8; rotation: 45; color: Theme.gold }
    Paragraph { id: label; objectName: "text1"; x: 28; width: parent.width - x }
    Rectangle { anchors { left: label.left; right: parent.right; bottom: parent.bottom } height: Theme.hairline; color: Theme.paperEdge; opacity: 0.45 }
}
