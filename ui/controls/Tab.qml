import QtQuick
import Ui

// One of a row of pages or filters; the screen sets `selected`. Its label is the child "Text".
Pressable {
    id: root
    property alias text: label.text
    property alias label: label

    implicitWidth: Math.max(120, natural.advanceWidth + 44)
    implicitHeight: 54
    hoverEnabled: true
    cursorShape: interactable ? Qt.PointingHandCursor : Qt.ArrowCursor
    opacity: interactable || selected ? 1 : 0.45

    TextMetrics { id: natural; font: label.font; text: label.text }
    Rectangle {
        anchors.fill: parent
        radius: 3
        color: root.selected ? Theme.lacquerLight : root.down ? Theme.paperEdge : root.hot ? Theme.paperLight : Theme.paperShade
        border.color: root.selected ? Theme.lacquer : Theme.paperEdge
    }
    Rectangle {
        visible: root.selected
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 1 }
        height: 4
        color: Theme.vermilionLight
    }
    Label {
        id: label
        objectName: "Text"
        anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
        horizontalAlignment: Text.AlignHCenter
        color: root.selected ? Theme.goldLight : Theme.vermilionDark
    }
}
