import QtQuick
import Ui

// A ripple where the pointer is held.
Item {
    z: Theme.curtainLayer + 1

    Rectangle {
        id: ring
        anchors.centerIn: parent
        width: 64; height: 64; radius: 32
        color: "#30eed9a0"
        border { color: Theme.goldLight; width: 3 }
        opacity: 0
    }
    ParallelAnimation {
        objectName: "touchp"
        NumberAnimation { target: ring; property: "scale"; from: 0.3; to: 1; duration: 320; easing.type: Easing.OutQuad }
        NumberAnimation { target: ring; property: "opacity"; from: 0.9; to: 0; duration: 320 }
    }
}
