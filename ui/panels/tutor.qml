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
        readonly property bool above: root.hole.top > 110
        readonly property real middle: root.hole.x + root.hole.width / 2

        opacity: hint.text === "" ? 0 : 1
        x: Math.max(16, Math.min(root.width - width - 16, middle - width / 2))
        y: above ? root.hole.top - height - 24 : root.hole.bottom + 24
        width: hint.implicitWidth + 56; height: 58

        Rectangle {
            z: -1
            x: caption.middle - caption.x - 10; y: (caption.above ? caption.height : 0) - 10
            width: 20; height: 20; rotation: 45
            antialiasing: true
            color: Theme.gold
        }
        Label { id: hint; objectName: "Text"; anchors.centerIn: parent; color: Theme.goldLight }
    }
}
