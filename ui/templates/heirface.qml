import QtQuick
import Ui

// A daughter who could reign: prestige, skills and loyalty, and the button that chooses her.
PersonCard {
    id: root
    portraitSize: 216
    width: 300
    height: foot + 144

    Caption { objectName: "text2"; visible: root.inSight; x: 10; y: root.foot; width: root.width - 20; height: 30; horizontalAlignment: Text.AlignHCenter; color: Theme.ink }
    Row {
        visible: root.inSight
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.foot + 32
        spacing: 6
        Sprite { objectName: "lo"; y: 4; width: 22; height: 22; sprite: "icons/seal" }
        Caption { objectName: "text5"; height: 30; color: Theme.ink }
    }
    Button { objectName: "bt0"; x: 24; y: root.foot + 70; width: root.width - 48 }
}
