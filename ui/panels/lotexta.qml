import QtQuick
import Ui

// The latest change of loyalty. It takes no presses.
Item {
    anchors.fill: parent
    z: Theme.noticeLayer

    Plaque {
        id: board
        x: (parent.width - width) / 2
        width: notice.implicitWidth + 64; height: 50
        opacity: 0
        Caption { id: notice; objectName: "Text"; anchors.centerIn: parent; color: Theme.goldLight }
    }
    SequentialAnimation {
        objectName: "lotexta"
        ParallelAnimation {
            NumberAnimation { target: board; property: "opacity"; from: 0.3; to: 1; duration: Theme.entrance }
            NumberAnimation { target: board; property: "y"; from: 176; to: 160; duration: Theme.entrance }
        }
        PauseAnimation { duration: 1500 }
        NumberAnimation { target: board; property: "opacity"; to: 0; duration: 400 }
    }
}
