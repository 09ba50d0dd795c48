import QtQuick
import Ui

// A light slip of paper for one person or one entry. Set `clickable` when the whole card is a button.
Pressable {
    id: root
    property bool clickable: false
    property color color: Theme.paperLight
    property bool drawn: true  // false leaves the slip undrawn; what it holds decides for itself

    implicitWidth: 200
    implicitHeight: 120
    acceptedButtons: clickable ? Qt.LeftButton : Qt.NoButton
    hoverEnabled: clickable
    opacity: interactable ? 1 : 0.55

    Rectangle { visible: root.drawn; y: 2; width: parent.width; height: parent.height; radius: Theme.radius; color: Theme.shadow }
    Rectangle {
        visible: root.drawn
        anchors.fill: parent
        radius: Theme.radius
        color: root.down ? Theme.paperShade : root.selected ? "#fdeed6" : root.color
        border.color: root.selected || root.hot ? Theme.vermilion : Theme.paperEdge
        border.width: root.selected ? 3 : 1
    }
}
