import QtQuick
import Ui

// A word in a tinted frame, such as a trait or a state. Its label is the child "Text".
Rectangle {
    id: root
    property color tint: Theme.indigo
    property alias text: label.text

    implicitWidth: label.implicitWidth + 22
    implicitHeight: 34
    radius: 3
    color: Qt.alpha(tint, 0.1)
    border.color: Qt.alpha(tint, 0.6)

    Caption { id: label; objectName: "Text"; anchors.centerIn: parent; color: root.tint }
}
