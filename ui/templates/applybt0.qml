import QtQuick
import Ui

// The header of a group that folds, with the number of its entries.
Card {
    id: root
    property int count: 0

    clickable: true
    width: parent.width; height: 68
    color: Theme.paperShade

    Rectangle {
        objectName: "add"
        x: 18; y: 16; width: 36; height: 36; radius: 18
        color: root.count > 0 ? Theme.vermilion : Theme.inkFaint
        Sprite { objectName: "addtext"; anchors { fill: parent; margins: 7 } sprite: "icons/plus" }
        Sprite { objectName: "subtext"; anchors { fill: parent; margins: 7 } sprite: "icons/minus" }
    }
    Heading { id: name; objectName: "Text"; x: 72; height: parent.height; color: root.count > 0 ? Theme.ink : Theme.inkSoft }
    Chip {
        anchors { left: name.right; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        text: root.count
        tint: root.count > 0 ? Theme.vermilion : Theme.inkFaint
    }
    IconButton { objectName: "helpbt"; kind: "lacquer"; x: parent.width - 62; y: 10; implicitWidth: 46; sprite: "icons/help" }
}
