import QtQuick
import Ui

// The five slots of the archive, to fill or to open.
Modal {
    ArchiveBackdrop {}
    Panel {
        width: 1120; height: 790
        closable: false

        Item {
            objectName: "mask"
            anchors { fill: parent; topMargin: 6; bottomMargin: 76 }
            Column { objectName: "content"; width: parent.width; spacing: 14 }
        }
        Row {
            objectName: "bts"
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
            Button { objectName: "enterbt"; kind: "secondary" }
        }
    }
}
