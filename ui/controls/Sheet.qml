import QtQuick
import Ui

// A sheet of paper in a lacquer mount. Children are placed on the whole sheet.
Item {
    id: root
    property bool blocks: true  // false lets presses through to the Modal, for "press anywhere"

    MouseArea { anchors.fill: parent; visible: root.blocks }
    Rectangle { anchors { fill: parent; margins: -12; topMargin: -6; bottomMargin: -18 } radius: 18; color: "#16000000" }
    Rectangle { anchors { fill: parent; margins: -5; topMargin: -1; bottomMargin: -10 } radius: 12; color: "#26000000" }
    Rectangle { anchors.fill: parent; radius: 7; color: Theme.lacquerLight; border.color: Theme.goldDark }
    Rectangle {
        anchors { fill: parent; margins: 7 }
        gradient: Gradient {
            GradientStop { position: 0; color: "#f8f0dc" }
            GradientStop { position: 0.6; color: Theme.paper }
            GradientStop { position: 1; color: "#ecdec0" }
        }
        Sprite {
            visible: root.height > 280
            anchors { right: parent.right; bottom: parent.bottom }
            width: Math.min(720, parent.width); height: width / 3
            sprite: "ornaments/hills"
        }
    }
    Rectangle { anchors { fill: parent; margins: 14 } color: "transparent"; border.color: Theme.gold; opacity: 0.75 }
    Repeater {
        model: 4
        Sprite {
            required property int index
            x: index === 1 || index === 2 ? root.width - 42 : 14
            y: index >= 2 ? root.height - 42 : 14
            width: 28; height: 28
            rotation: 90 * index
            sprite: "ornaments/corner"
        }
    }
}
