import QtQuick
import Ui

// A view of a place, its name and who lives there.
Card {
    clickable: true
    width: 336; height: 196

    Sprite { objectName: "view"; x: 6; y: 6; width: 324; height: 142; fillMode: Image.PreserveAspectCrop; clip: true }
    Label { objectName: "Text"; x: 14; y: 150; width: 196; height: 42; color: Theme.vermilion }
    Caption { objectName: "owner"; x: 212; y: 150; width: 110; height: 42; horizontalAlignment: Text.AlignRight; minimumPixelSize: 11 }
}
