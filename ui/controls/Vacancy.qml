import QtQuick
import Ui

// An empty seat. Its label is the child "Text".
Rectangle {
    radius: 3
    color: Qt.alpha(Theme.vermilion, 0.14)
    border.color: Theme.vermilion

    Heading { objectName: "Text"; anchors.centerIn: parent; color: Theme.vermilion; font { pixelSize: Theme.bodySize; letterSpacing: 4 } }
}
