import QtQuick
import Ui

// The cast editor's pickers.
Modal {
    Panel {
        width: 1310; height: 780
        ScrollGrid { objectName: "rect"; anchors { fill: parent; bottomMargin: 76 } spacing: 8 }
        Caption { objectName: "hint"; x: 12; y: parent.height - 60; width: parent.width - 230; height: 60; color: Theme.inkSoft }
        Button { objectName: "savebt"; anchors { bottom: parent.bottom; right: parent.right; rightMargin: 20 } }
    }
}
