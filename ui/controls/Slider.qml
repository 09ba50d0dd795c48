import QtQuick
import Ui

// A value between `from` and `to`, in multiples of `step` unless that is 0.
MouseArea {
    id: root
    property real from: 0
    property real to: 1
    property real step: 0
    property real value: 0
    property bool interactable: true
    property Gradient trackGradient  // for colour pickers; it replaces the filled part
    readonly property real inset: 16
    readonly property real fraction: to === from ? 0 : Math.max(0, Math.min(1, (value - from) / (to - from)))

    signal moved

    function follow(mouse) {
        let offset = Math.max(0, Math.min(1, (mouse.x - inset) / track.width)) * (to - from)
        if (step > 0) offset = Math.round(offset / step) * step
        if (!interactable || from + offset === value) return
        value = from + offset
        moved()
    }

    implicitWidth: 320
    implicitHeight: 48
    preventStealing: true
    opacity: interactable ? 1 : 0.45
    onPressed: mouse => follow(mouse)
    onPositionChanged: mouse => follow(mouse)

    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        x: root.inset; width: root.width - 2 * root.inset; height: 10
        radius: 5
        color: Theme.paperShade
        gradient: root.trackGradient ?? undefined
        border.color: Theme.paperEdge
        Rectangle { visible: !root.trackGradient; width: parent.width * root.fraction; height: 10; radius: 5; color: Theme.vermilion }
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: track.width * root.fraction; width: 32; height: 32
        radius: 16
        color: root.pressed ? Theme.goldLight : Theme.paperLight
        border { color: Theme.vermilionDark; width: 2 }
        Rectangle { anchors.centerIn: parent; width: 9; height: 9; rotation: 45; color: Theme.vermilion; antialiasing: true }
    }
}
