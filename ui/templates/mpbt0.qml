import QtQuick
import Ui

// The header that opens and closes a page of persons.
Pressable {
    id: root
    width: parent.width; height: 58
    hoverEnabled: true

    Plaque { anchors.fill: parent; opacity: root.down ? 0.8 : root.hot ? 0.92 : 1 }
    Label { objectName: "Text"; x: 22; width: parent.width - 170; height: parent.height; color: Theme.goldLight }
    Caption { objectName: "count"; x: parent.width - 140; width: 76; height: parent.height; horizontalAlignment: Text.AlignRight; color: Theme.gold }
    Item {
        objectName: "add"
        x: parent.width - 50; y: 14; width: 30; height: 30
        Sprite { objectName: "addtext"; anchors.fill: parent; sprite: "icons/plus" }
        Sprite { objectName: "subtext"; anchors.fill: parent; sprite: "icons/minus" }
    }
}
