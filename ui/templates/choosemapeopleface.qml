import QtQuick
import Ui

// A candidate in the person chooser.
PersonCard {
    id: root
    property bool withLove: false
    property bool withLoyalty: false

    component Figure: Caption { height: 26; font.pixelSize: Theme.tinySize; horizontalAlignment: Text.AlignHCenter }

    height: foot + 86
    portraitSize: 124
    clickable: true

    Figure { objectName: "text2"; visible: root.inSight; x: 6; y: root.foot; width: root.width - 12; color: Theme.ink }
    Figure { objectName: "text3"; visible: root.inSight; x: 6; y: root.foot + 25; width: root.width - 12 }
    Row {
        visible: root.inSight
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.foot + 52
        spacing: 6
        // A grudge reads in red, as trouble does elsewhere.
        Figure { objectName: "lo"; visible: root.withLoyalty; color: loyalty.color }
        Figure { id: loyalty; objectName: "text5"; visible: root.withLoyalty; color: Number(text) < 0 ? Theme.vermilion : Theme.jade }
        Sprite { objectName: "heart"; visible: root.withLove; width: 24; height: 24; sprite: "icons/heart" }
        Figure { objectName: "text4"; visible: root.withLove; color: Theme.rose }
    }
}
