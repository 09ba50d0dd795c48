import QtQuick
import Ui

// A story told in the dark, a passage at a press.
Pressable {
    id: root
    anchors.fill: parent
    z: Theme.screenLayer
    hoverEnabled: true

    Rectangle { anchors { fill: parent; leftMargin: -display.side; rightMargin: -display.side } color: Theme.night }
    Item {
        id: passage
        anchors.fill: parent
        visible: story.text !== ""

        Rule { x: (parent.width - width) / 2; y: story.y - 64; width: 360; opacity: 0.7 }
        Paragraph {
            id: story
            objectName: "Text"
            anchors.centerIn: parent
            width: 1120
            horizontalAlignment: Text.AlignHCenter
            color: Theme.goldLight
            font.pixelSize: 30
            lineHeight: 52
        }
        Rule { x: (parent.width - width) / 2; y: story.y + story.height + 36; width: 360; opacity: 0.7 }
    }
    Sprite { visible: root.interactable; x: 788; y: 836; width: 24; height: 24; opacity: 0.6; sprite: "icons/down" }

    NumberAnimation { objectName: "blackeventfadeout"; target: passage; property: "opacity"; to: 0; duration: 400 }
    NumberAnimation { objectName: "blackeventfadein"; target: passage; property: "opacity"; from: 0; to: 1; duration: 400 }
    NumberAnimation { objectName: "blackeventbgfadeout"; target: root; property: "opacity"; to: 0; duration: 450 }
    onVisibleChanged: opacity = 1
}
