import QtQuick
import Ui

// Dims and blocks the stage except for one control.
Item {
    id: root
    property bool active: false
    property bool pointing: false
    property real holeX: 0
    property real holeY: 0
    property real holeWidth: 0
    property real holeHeight: 0
    // Where the caption goes, chosen so as to hide as little as it can; the side is that of the ring it stands on:
    // 0 above, 1 below, 2 right of it, 3 left of it.
    property real captionX: 0
    property real captionY: 0
    property int captionSide: 0
    readonly property rect hole: pointing ? Qt.rect(Math.round(holeX), Math.round(holeY), Math.round(holeWidth), Math.round(holeHeight))
                                          : Qt.rect(0, 0, 0, 0)

    component Shade: MouseArea {
        hoverEnabled: true
        Rectangle { anchors.fill: parent; color: "#80140c09" }
    }

    anchors.fill: parent
    z: Theme.tutorialLayer

    Item {
        anchors.fill: parent
        visible: root.active

        MouseArea { anchors.fill: parent; acceptedButtons: Qt.NoButton; onWheel: wheel => wheel.accepted = true }
        Shade { x: -display.side; width: root.width + 2 * display.side; height: root.hole.top }
        Shade { x: -display.side; y: root.hole.bottom; width: root.width + 2 * display.side; height: root.height - y }
        Shade { x: -display.side; y: root.hole.top; width: root.hole.left + display.side; height: root.hole.height }
        Shade { x: root.hole.right; y: root.hole.top; width: root.width + display.side - x; height: root.hole.height }
        Rectangle {
            visible: root.pointing
            x: root.hole.x - 4; y: root.hole.y - 4; width: root.hole.width + 8; height: root.hole.height + 8
            radius: 8
            color: "transparent"
            border { color: Theme.goldLight; width: 4 }
        }
    }
    // Faded rather than hidden: its text is only kept up to date while it is visible.
    Plaque {
        id: caption
        readonly property bool beside: root.captionSide >= 2

        opacity: hint.text === "" ? 0 : 1
        x: root.captionX
        y: root.captionY
        width: hint.implicitWidth + 44; height: 58

        Rectangle {
            z: -1
            x: caption.beside ? (root.captionSide === 2 ? 0 : caption.width) - 10
                              : root.hole.x + root.hole.width / 2 - caption.x - 10
            y: caption.beside ? caption.height / 2 - 10 : (root.captionSide === 0 ? caption.height : 0) - 10
            width: 20; height: 20; rotation: 45
            antialiasing: true
            color: Theme.gold
        }
        Label { id: hint; objectName: "Text"; anchors.centerIn: parent; color: Theme.goldLight }
    }
}
