import QtQuick
import Ui

// The notice of a save. It holds off every other press, and is itself the button that ends it.
Pressable {
    anchors.fill: parent
    z: Theme.noticeLayer

    Plaque {
        objectName: "Image"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 250 }
        width: 520; height: 84

        Sprite { x: 22; anchors.verticalCenter: parent.verticalCenter; width: 46; height: 46; sprite: "icons/seal" }
        Label {
            objectName: "Text"
            anchors { fill: parent; leftMargin: 80; rightMargin: 50 }
            horizontalAlignment: Text.AlignHCenter
            color: Theme.goldLight
        }
    }
}
