import QtQuick
import Ui

// The cast editor's map of the court.
Modal {
    Panel {
        anchors.verticalCenterOffset: 12
        width: 1560; height: 830
        closable: false
        ScrollGrid { anchors { fill: parent; bottomMargin: 76 } spacing: 8 }
        Caption { objectName: "hint"; x: 12; y: parent.height - 60; width: parent.width - 460; height: 60; color: Theme.inkSoft }
        Row {
            anchors { bottom: parent.bottom; right: parent.right; rightMargin: 20 }
            spacing: Theme.gap
            Button { objectName: "autobt" }
            Button { objectName: "backbt"; kind: "secondary" }
        }
    }
}
