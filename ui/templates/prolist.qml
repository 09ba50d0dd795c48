import QtQuick
import Ui

// One proposal in the list: who brings it, what it asks and how long it can wait.
Card {
    clickable: true
    width: parent.width; height: 112

    Portrait { objectName: "Image"; x: 10; y: 10; width: 92 }
    Label { objectName: "Text"; x: 124; y: 14; width: parent.width - 150; height: 46; color: Theme.vermilionDark; font.pixelSize: 30 }
    Caption { objectName: "text0"; x: 124; y: 62; width: 400; height: 36 }
    Caption { objectName: "text3"; x: parent.width - 324; y: 62; width: 300; height: 36; horizontalAlignment: Text.AlignRight }
}
