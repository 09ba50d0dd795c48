import QtQuick
import Ui

// A line of a Menu, with an emblem.
Button {
    id: root
    property alias sprite: emblem.sprite

    width: 308; height: 68
    label { x: 86; width: 206; horizontalAlignment: Text.AlignLeft; font.pixelSize: 28 }

    Sprite { id: emblem; x: 20; y: root.down ? 13 : 11; width: 46; height: 46 }
}
