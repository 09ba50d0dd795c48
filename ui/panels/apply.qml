import QtQuick
import Ui

// Five groups that fold: the petitions, or the people list. It leaves the top bar in sight.
Modal {
    color: Qt.alpha(Theme.night, 0.25)

    Panel {
        width: 1324; height: 690
        anchors.verticalCenterOffset: 94
        closable: false
        ScrollList { anchors { fill: parent; bottomMargin: 72 } }
        Row {
            objectName: "bts"
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
            Button { objectName: "backbt"; kind: "secondary" }
        }
    }
}
