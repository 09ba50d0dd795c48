import QtQuick
import Ui

// A member of the council: who it is, what the member says, and how far from agreeing.
Card {
    id: root
    property bool agrees: false
    readonly property color tint: agrees ? Theme.jade : Theme.vermilion

    width: 304; height: 414
    color: Theme.paper

    Rectangle { x: 1; y: 1; width: parent.width - 2; height: 6; radius: 3; color: root.tint }
    Portrait { objectName: "Image"; x: 12; y: 18; width: 144 }
    Chip { objectName: "verdict"; x: 164; y: 18; width: 128; tint: root.tint }
    Caption { objectName: "text2"; x: 168; y: 62; width: 124; height: 32 }
    Sprite { x: 168; y: 99; width: 24; height: 24; sprite: "icons/heart" }
    Caption { objectName: "text4"; x: 200; y: 95; width: 90; height: 32 }
    Caption { id: loyalty; objectName: "lo"; x: 168; y: 128; height: 32 }
    Caption { objectName: "text5"; x: loyalty.x + loyalty.width + 7; y: 128; width: 298 - x; height: 32 }
    Button { objectName: "namebt"; kind: "plain"; x: 12; y: 164; width: 280; height: 42 }
    Caption { objectName: "text1"; x: 12; y: 202; width: 280; height: 30; horizontalAlignment: Text.AlignHCenter }
    Bubble {
        objectName: "talk"
        x: 12; y: 238; width: 280; height: 108
        tail: ""
        border.color: Qt.alpha(root.tint, 0.5)
        label {
            x: 14; y: 4; width: 254; height: 100
            font.pixelSize: Theme.smallSize
            fontSizeMode: Text.Fit
            minimumPixelSize: 14
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1
            verticalAlignment: Text.AlignVCenter
        }
    }
    Label { id: opposition; objectName: "text3"; x: 14; y: 354; width: 128; height: 48; color: root.tint; font { pixelSize: 24; bold: true } }
    Label {
        id: echo
        objectName: "text3a"
        anchors.fill: opposition
        color: Theme.gold
        font: opposition.font
        opacity: 0
        ParallelAnimation {
            objectName: "text3a"
            NumberAnimation { target: echo; property: "opacity"; from: 1; to: 0; duration: 350 }
            NumberAnimation { target: echo; property: "scale"; from: 1; to: 1.7; duration: 350 }
        }
    }
    Button {
        id: persuade
        objectName: "bt0"
        small: true
        x: 148; y: 354; width: 144; height: 48
        label.width: 90
        Caption { objectName: "text0"; x: 108; width: 30; height: parent.height; color: persuade.interactable ? Theme.goldLight : persuade.label.color }
    }
}
