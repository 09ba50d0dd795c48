import QtQuick
import Ui

// The latest change of loyalty. It takes no presses. It rises in the strip at the foot of the screen; the screen
// moves it along the strip, or above what stands there, so that it never lies over a control.
Item {
    id: root
    anchors.fill: parent
    z: Theme.noticeLayer

    // The band that the tutorial points at, with its caption: the notice keeps out of it.
    property real clearTop: 0
    property real clearBottom: 0
    // Where the board stands once it has risen; the screen sets both before it plays.
    property real placeX: 910 - board.width / 2
    property real placeY: height - board.height - 6
    property real lift: 0
    readonly property real boardWidth: notice.implicitWidth + 48
    readonly property real boardHeight: 42

    Plaque {
        id: board
        x: root.placeX
        y: root.placeY + root.lift
        width: root.boardWidth
        height: root.boardHeight
        opacity: 0
        Caption { id: notice; objectName: "Text"; anchors.centerIn: parent; color: Theme.goldLight }
    }
    SequentialAnimation {
        objectName: "lotexta"
        ParallelAnimation {
            NumberAnimation { target: board; property: "opacity"; from: 0.3; to: 1; duration: Theme.entrance }
            NumberAnimation { target: root; property: "lift"; duration: Theme.entrance; from: 14; to: 0 }
        }
        PauseAnimation { duration: 1500 }
        NumberAnimation { target: board; property: "opacity"; to: 0; duration: 400 }
    }
}
