import QtQuick
import Ui

// An action of the person screen, with its cost in vigour, if any, on its corner.
Button {
    width: implicitWidth > 168 ? implicitWidth - 24 : 136

    Rectangle {
        visible: cost.text !== ""
        x: parent.width - 32; y: -10; width: 40; height: 26; radius: 13
        color: Theme.lacquer; border.color: Theme.gold
        Label {
            id: cost
            objectName: "text0"
            anchors.fill: parent  // as large as its mark, which the tutorial's ring then takes in
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.tinySize
            color: Theme.goldLight
        }
    }
}
