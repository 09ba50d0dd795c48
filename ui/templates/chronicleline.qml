import QtQuick
import Ui

// One happening of the month, beside the face of whom it is about.
Item {
    id: root

    property bool withFace: false

    width: parent.width
    height: Math.max(withFace ? face.height : 0, line.height) + 14

    Rectangle { x: face.width / 2 - 5; anchors.verticalCenter: parent.verticalCenter; width: 10; height: 10; rotation: 45; color: Theme.gold }
    Portrait { id: face; objectName: "Image"; visible: root.withFace; anchors.verticalCenter: parent.verticalCenter; width: 66 }
    Paragraph { id: line; objectName: "text1"; x: 88; anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: 2 } width: parent.width - x - 8 }
    Rectangle { anchors { left: line.left; right: parent.right; bottom: parent.bottom } height: Theme.hairline; color: Theme.paperEdge; opacity: 0.5 }
}
