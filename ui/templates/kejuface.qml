import QtQuick
import Ui

// A graduate: skill, love and loyalty, and the button that appoints.
PersonCard {
    id: root
    width: 250
    height: foot + 92

    Caption { objectName: "text2"; visible: root.inSight; x: 14; y: root.foot; width: 106; height: 30; color: Theme.ink }
    Row {
        visible: root.inSight
        anchors { right: parent.right; rightMargin: 14 }
        y: root.foot
        spacing: 4
        Sprite { objectName: "heart"; y: 4; width: 22; height: 22; sprite: "icons/heart" }
        Caption { objectName: "text4"; height: 30; rightPadding: 4; color: Theme.rose }
        Sprite { objectName: "lo"; y: 4; width: 22; height: 22; sprite: "icons/seal" }
        Caption { objectName: "text5"; height: 30; color: Theme.ink }
    }
    Button { objectName: "bt0"; kind: "secondary"; small: true; x: 14; y: root.foot + 35; width: root.width - 28 }
}
