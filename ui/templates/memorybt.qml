import QtQuick
import Ui

// A slot of the archive, bound like a book: sealed when a dynasty is kept in it.
Card {
    id: root
    property bool used: false

    width: parent.width; height: 110
    clickable: true

    Rectangle {
        x: 3; y: 3; width: 92; height: parent.height - 6
        radius: 3
        color: root.used ? Theme.lacquerLight : Theme.paperShade
        Rectangle { anchors { fill: parent; margins: 6 } color: "transparent"; border.color: Theme.gold }
        Heading {
            objectName: "number"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            color: root.used ? Theme.goldLight : Theme.inkFaint
        }
    }
    Paragraph {
        objectName: "Text"
        x: 120; width: parent.width - 210
        anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: 3 }
        color: root.used ? Theme.ink : Theme.inkSoft
    }
    Sprite { visible: root.used; x: parent.width - 80; y: 27; width: 56; height: 56; sprite: "icons/seal" }
}
