import QtQuick
import Ui

// A framed picture: takes `set_picture` and `set_sprite` like a Sprite.
Rectangle {
    property alias sprite: picture.sprite
    property alias revision: picture.revision

    implicitWidth: 144
    implicitHeight: width
    gradient: Gradient {
        GradientStop { position: 0; color: "#c9cfb9" }
        GradientStop { position: 1; color: "#ebdfc2" }
    }
    Sprite { id: picture; anchors { fill: parent; margins: 2 } }
    Rectangle { anchors.fill: parent; color: "transparent"; border { color: Theme.lacquerLight; width: 2 } }
    Rectangle { anchors { fill: parent; margins: 2 } color: "transparent"; border.color: Theme.gold }
}
