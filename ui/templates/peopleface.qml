import QtQuick
import Ui

// A person of the people list, with love and loyalty. The portrait of one who is gone is faded.
PersonCard {
    id: root
    property bool departed: false

    height: foot + 40

    Rectangle { visible: root.departed && root.inSight; x: 24; y: 12; width: root.portraitSize; height: width; color: root.color; opacity: 0.6 }
    Row {
        visible: root.inSight
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.foot
        spacing: 4
        Sprite { objectName: "heart"; y: 4; width: 22; height: 22; sprite: "icons/heart" }
        Caption { objectName: "text4"; height: 30; rightPadding: 10; color: Theme.rose }
        Sprite { objectName: "lo"; y: 4; width: 22; height: 22; sprite: "icons/seal" }
        Caption { objectName: "text5"; height: 30; color: Theme.ink }
    }
}
