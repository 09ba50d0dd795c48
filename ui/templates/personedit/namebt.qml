import QtQuick
import Ui

// An entry of the person list or of a picker.
Card {
    width: 248; height: 46
    clickable: true
    cursorShape: Qt.PointingHandCursor
    Caption { objectName: "Text"; x: 12; width: note.x - 18; height: parent.height; color: Theme.vermilionDark }
    Caption { id: note; objectName: "note"; x: parent.width - width - 12; height: parent.height; color: Theme.inkSoft; fontSizeMode: Text.FixedSize }
}
