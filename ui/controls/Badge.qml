import QtQuick
import Ui

// A mark on its parent's top right corner that asks for attention: a dot, or a short text.
Rectangle {
    readonly property Item textItem: label
    property alias text: label.text

    x: parent.width - width + 8
    y: -9
    width: Math.max(height, label.implicitWidth + 14)
    height: label.text ? 30 : 24
    radius: height / 2
    color: Theme.goldLight
    border { color: Theme.vermilionDark; width: 2 }

    Rectangle { visible: !label.text; anchors.centerIn: parent; width: 10; height: 10; radius: 5; color: Theme.vermilion }
    Label { id: label; anchors.centerIn: parent; color: Theme.vermilionDark; font { pixelSize: Theme.tinySize; bold: true } }
}
