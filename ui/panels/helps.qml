import QtQuick
import Ui

// A tip. The whole stage is its button.
Modal {
    id: root
    property bool more: false

    z: Theme.tipLayer
    color: "#59140c09"

    Sheet {
        objectName: "Image"
        anchors.centerIn: parent
        width: 920
        height: tip.height + 116
        blocks: false

        Paragraph {
            id: tip
            objectName: "Text"
            x: 64; y: 56; width: parent.width - 128
            horizontalAlignment: lineCount > 1 ? Text.AlignLeft : Text.AlignHCenter
        }
        Rectangle {
            visible: root.interactable
            x: (parent.width - width) / 2; y: parent.height - 26
            width: 40; height: 40; radius: 20
            color: Theme.vermilion
            border { color: Theme.gold; width: 2 }
            Sprite { anchors.centerIn: parent; width: 20; height: 20; sprite: root.more ? "icons/down" : "icons/check" }
        }
    }
}
