import QtQuick
import Ui

// A view of a place, its name and, under it, who lives there.
Card {
    clickable: true
    width: 336; height: 196

    Sprite { objectName: "view"; x: 6; y: 6; width: 324; height: 128; fillMode: Image.PreserveAspectCrop; clip: true }
    Label { objectName: "Text"; x: 14; y: 136; width: 308; height: 36; color: Theme.vermilion }
    Caption { id: owner; objectName: "owner"; x: 14; y: 168; width: 308; height: 26; minimumPixelSize: 11 }
}
