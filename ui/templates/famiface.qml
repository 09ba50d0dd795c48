import QtQuick
import Ui

// One cell of the family tree: a likeness, a name, and the lines that lead from it.
Item {
    id: root
    property bool faded: false
    property bool chosen: false
    property int rightBar: 0  // in columns
    property int leftBar: 0
    component Line: Rectangle { width: 2; height: 2; color: Theme.goldDark }

    width: 163; height: 148

    Line { objectName: "line"; x: 80; height: 14 }
    Line { objectName: "line1"; x: 80; y: 134; height: 14 }
    Line { objectName: "line1r"; visible: root.rightBar > 0; x: 80; y: 146; width: root.width * root.rightBar + 2 }
    Line { objectName: "line1l"; visible: root.leftBar > 0; x: 82 - width; y: 146; width: root.width * root.leftBar + 2 }
    Line {
        objectName: "line2"
        x: 127; y: 58; width: 72; color: Theme.vermilion
        Sprite { anchors.centerIn: parent; width: 24; height: 24; sprite: "icons/heart" }
    }
    Rectangle { visible: root.chosen; x: 30; y: 8; width: 102; height: 102; radius: 4; color: Theme.vermilion }
    Portrait { objectName: "Image"; x: 35; y: 13; width: 92; opacity: root.faded ? 0.51 : 1 }
    Pressable {
        id: button
        objectName: "namebt"
        x: 4; y: 13; width: 155; height: 122
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        Caption {
            objectName: "Text"
            y: 95; width: parent.width; height: 27
            horizontalAlignment: Text.AlignHCenter
            font { underline: button.hot; bold: root.chosen }
            color: root.faded ? Theme.inkSoft : Theme.vermilion
        }
    }
}
