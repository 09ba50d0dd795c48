import QtQuick
import Ui

// kind: "primary" (vermilion), "secondary" (paper), "lacquer" (dark, over scenery) or "plain" (text only).
// Its label is the child "Text".
Pressable {
    id: root
    property string kind: "primary"
    property bool small: false
    property alias text: label.text
    property alias label: label
    readonly property bool plain: kind === "plain"
    readonly property bool pale: kind === "secondary" && !selected
    readonly property bool dark: kind === "lacquer" && !selected
    readonly property color base: !interactable ? (dark ? "#3b322e" : "#d5c9b0")
                                : pale ? Theme.paperLight : dark ? Theme.lacquerLight : Theme.vermilionLight
    readonly property color face: down ? Qt.darker(base, 1.16) : hot ? Qt.lighter(base, pale ? 1.03 : 1.12) : base

    // Whole units: a rounded shape at a fractional place shows a seam once the stage is scaled down.
    implicitWidth: Math.ceil(plain ? natural.advanceWidth + 12 : Math.max(small ? 96 : 168, natural.advanceWidth + (small ? 36 : 56)))
    implicitHeight: plain ? Theme.lineHeight : small ? Theme.smallButtonHeight : Theme.buttonHeight
    hoverEnabled: true
    cursorShape: interactable ? Qt.PointingHandCursor : Qt.ArrowCursor

    TextMetrics { id: natural; font: label.font; text: label.text.replace(/<[^>]*>/g, "") }
    Rectangle {
        visible: !root.plain && root.interactable
        y: 3; width: parent.width; height: parent.height
        radius: Theme.radius + 1
        color: Theme.shadow
    }
    Rectangle {
        visible: !root.plain
        y: root.down ? 2 : 0; width: parent.width; height: parent.height
        radius: Theme.radius
        border.color: !root.interactable ? Qt.darker(root.base, 1.15) : root.pale ? Theme.vermilion
                    : root.dark ? Theme.goldDark : Theme.vermilionDark
        gradient: Gradient {
            GradientStop { position: 0; color: root.face }
            GradientStop { position: 1; color: Qt.darker(root.face, root.pale || !root.interactable ? 1.06 : root.dark ? 1.6 : 1.28) }
        }
        Rectangle {
            anchors { fill: parent; margins: root.small ? 3 : 4 }
            radius: 2
            color: "transparent"
            border.color: root.pale ? Theme.vermilion : Theme.goldLight
            opacity: !root.interactable || root.pale ? 0.2 : 0.55
        }
    }
    Label {
        id: label
        objectName: "Text"
        x: root.plain ? 2 : 10
        y: root.down ? 2 : 0
        width: root.width - 2 * x
        height: root.height
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: root.small ? Theme.smallSize : Theme.bodySize
        font.underline: root.plain && root.hot
        color: !root.interactable ? "#8a7d69" : root.plain || root.pale ? (root.down ? Theme.vermilionDark : Theme.vermilion)
             : root.dark ? Theme.goldLight : Theme.paperLight
    }
}
