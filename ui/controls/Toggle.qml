import QtQuick
import Ui

// A switch with its label, the child "Text". A press doesn't flip it: the screen sets `selected`.
Pressable {
    id: root
    property alias text: label.text
    property alias label: label

    implicitWidth: natural.advanceWidth + 84
    implicitHeight: 52
    cursorShape: interactable ? Qt.PointingHandCursor : Qt.ArrowCursor
    opacity: interactable ? 1 : 0.45

    TextMetrics { id: natural; font: label.font; text: label.text }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 64; height: 34; radius: 17
        color: root.selected ? Theme.vermilion : Theme.paperShade
        border.color: root.selected ? Theme.vermilionDark : Theme.inkFaint
        Rectangle {
            x: root.selected ? 34 : 4; y: 4
            width: 26; height: 26; radius: 13
            color: root.down ? Theme.goldLight : Theme.paperLight
            border.color: root.selected ? Theme.goldLight : Theme.inkFaint
            Behavior on x { NumberAnimation { duration: Theme.quick } }
        }
    }
    Label { id: label; objectName: "Text"; anchors { fill: parent; leftMargin: 78 } }
}
