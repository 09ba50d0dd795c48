import QtQuick
import Ui

// The places of the palace.
Modal {
    Panel {
        width: 1140; height: 790
        Grid { objectName: "content"; anchors.centerIn: parent; columns: 3; spacing: Theme.gap }
    }
}
