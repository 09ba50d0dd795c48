import QtQuick
import Ui

// A bar that shows `value` between `from` and `to`.
Rectangle {
    id: root
    property real from: 0
    property real to: 100
    property real value: 0
    property color fill: Theme.jade
    readonly property real fraction: to === from ? 0 : Math.max(0, Math.min(1, (value - from) / (to - from)))

    implicitWidth: 240
    implicitHeight: 16
    radius: 3
    color: Theme.paperShade
    border.color: Theme.paperEdge

    Rectangle {
        x: 2; y: 2; width: (root.width - 4) * root.fraction; height: root.height - 4
        radius: 2
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(root.fill, 1.3) }
            GradientStop { position: 1; color: root.fill }
        }
    }
}
