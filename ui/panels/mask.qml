import QtQuick
import Ui

// Lifts from a screen that was replaced.
Rectangle {
    id: root
    anchors { fill: parent; leftMargin: -display.side; rightMargin: -display.side }
    z: Theme.curtainLayer
    color: Theme.night
    opacity: 0

    NumberAnimation { objectName: "mask"; target: root; property: "opacity"; from: 1; to: 0; duration: 380; easing.type: Easing.InQuad }
}
