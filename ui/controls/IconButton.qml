import QtQuick
import Ui

// A round button with a sprite. kind: "primary" or "lacquer".
Pressable {
    id: root
    property string kind: "primary"
    property alias sprite: icon.sprite
    property alias revision: icon.revision
    readonly property color base: !interactable ? "#a89c87" : kind === "lacquer" ? Theme.lacquerLight : Theme.vermilion

    implicitWidth: 56
    implicitHeight: implicitWidth
    hoverEnabled: true
    cursorShape: interactable ? Qt.PointingHandCursor : Qt.ArrowCursor

    Rectangle { y: 3; width: parent.width; height: parent.height; radius: height / 2; color: Theme.shadow }
    Rectangle {
        y: root.down ? 2 : 0; width: parent.width; height: parent.height
        radius: height / 2
        color: root.down ? Qt.darker(root.base, 1.25) : root.hot ? Qt.lighter(root.base, 1.15) : root.base
        border { color: root.interactable ? Theme.gold : Theme.paperEdge; width: 2 }
        Sprite { id: icon; anchors.centerIn: parent; width: Math.round(root.height * 0.28) * 2; height: width }
    }
}
