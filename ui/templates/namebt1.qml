import QtQuick
import Ui

// A small likeness and a name, to be pressed.
Card {
    id: root
    property bool faded: false

    clickable: true
    cursorShape: Qt.PointingHandCursor
    width: label.implicitWidth + 70; height: 48
    color: faded ? Theme.paperShade : Theme.paperLight

    Portrait { objectName: "Image"; width: 48; opacity: root.faded ? 0.5 : 1 }
    Caption { id: label; objectName: "Text"; x: 58; height: 48; color: root.faded ? Theme.inkSoft : Theme.vermilion }
}
