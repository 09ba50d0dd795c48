import QtQuick
import Ui

// A ruler of an archived dynasty: her name, her era and the length of her reign.
Card {
    width: parent.width; height: 128
    clickable: true

    Portrait { objectName: "Image"; x: 10; y: 10; width: 108 }
    Label { objectName: "text0"; x: 132; y: 12; width: parent.width - x - 10; height: 38 }
    Caption { objectName: "text1"; x: 132; y: 52; width: parent.width - x - 10; height: 30 }
    Caption { objectName: "text2"; x: 132; y: 84; width: parent.width - x - 10; height: 30 }
}
