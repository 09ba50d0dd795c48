import QtQuick
import Ui

// A portrait, a name button and a title, filled by `fill_person_card`. A taller card has room from `foot` down.
Card {
    id: root
    property int portraitSize: 144
    readonly property int foot: portraitSize + 84

    width: 192
    height: foot + 8
    sparing: true

    Portrait { objectName: "Image"; visible: root.inSight; x: (root.width - width) / 2; y: 12; width: root.portraitSize }
    Button { objectName: "namebt"; kind: "plain"; x: 6; y: root.portraitSize + 15; width: root.width - 12; height: 40 }
    Caption {
        objectName: "text1"
        visible: root.inSight
        x: 6; y: root.portraitSize + 52; width: root.width - 12; height: 32
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.Fit
        minimumPixelSize: 11
        wrapMode: Text.Wrap
    }
}
