import QtQuick
import Ui

// A thin gold line with a lozenge in the middle.
Item {
    implicitWidth: 200
    implicitHeight: 12

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width; height: Theme.hairline
        color: Theme.gold
    }
    Rectangle { anchors.centerIn: parent; width: 8; height: 8; rotation: 45; color: Theme.gold; antialiasing: true }
}
