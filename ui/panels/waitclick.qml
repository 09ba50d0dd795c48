import QtQuick
import Ui

// Catches the next press, anywhere.
Pressable {
    anchors.fill: parent
    z: Theme.screenLayer + 1

    Rectangle {
        x: (parent.width - width) / 2; y: parent.height - 60
        width: 40; height: 40; radius: 20
        color: Theme.vermilion
        border { color: Theme.gold; width: 2 }
        Sprite { anchors.centerIn: parent; width: 20; height: 20; sprite: "icons/down" }
    }
}
