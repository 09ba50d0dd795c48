import QtQuick
import Ui

// The late ruler's grown daughters, one of whom must be given the throne.
Modal {
    id: root
    property int candidates: 2

    Panel {
        width: Math.max(2, Math.min(4, root.candidates)) * 316 + 96
        height: root.candidates > 4 ? 820 : 660
        closable: false

        Paragraph { objectName: "hint"; width: parent.width; horizontalAlignment: Text.AlignHCenter; color: Theme.inkSoft }
        ScrollGrid {
            readonly property int inset: root.candidates > 4 ? 8 : 20  // one row needs no scroll bar, and is centred
            objectName: "list"
            spacing: 16
            anchors { fill: parent; topMargin: 84; leftMargin: inset; rightMargin: -inset }
        }
    }
}
