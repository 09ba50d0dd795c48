import QtQuick
import Ui

// The root of a panel that dims and blocks what lies beneath. It is a button itself.
Pressable {
    id: root
    property alias color: scrim.color

    anchors.fill: parent
    z: Theme.screenLayer
    hoverEnabled: true
    onWheel: wheel => wheel.accepted = true
    onVisibleChanged: if (visible) entrance.restart()

    Rectangle { id: scrim; anchors { fill: parent; leftMargin: -display.side; rightMargin: -display.side } color: Theme.scrim }
    NumberAnimation { id: entrance; target: root; property: "opacity"; from: 0.4; to: 1; duration: Theme.entrance }
}
