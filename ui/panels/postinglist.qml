import QtQuick
import Ui

// The provinces, or the armies, that an official may be sent to.
Modal {
    Panel {
        width: 800; height: places.height + 120
        Grid { id: places; objectName: "content"; anchors.centerIn: parent; columns: 3; spacing: Theme.gap }
    }
}
