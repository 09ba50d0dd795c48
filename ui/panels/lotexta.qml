import QtQuick
import Ui

// The latest change of loyalty. It takes no presses. It rises in the strip at the foot of the screen, below the
// largest panel and between the main screen's menus, so that it covers no title, line or button for long.
Item {
    id: root
    anchors.fill: parent
    z: Theme.noticeLayer

    readonly property int centre: 910
    // The band that the tutorial points at. Where it reaches into the strip, the notice rises above it and above
    // the caption beside it.
    property real clearTop: 0
    property real clearBottom: 0
    readonly property real rest: clearBottom > height - board.height - 18 ? Math.max(0, clearTop - board.height - 100)
                                                                          : height - board.height - 6

    Plaque {
        id: board
        x: parent.centre - width / 2
        width: notice.implicitWidth + 48
        height: 42
        opacity: 0
        Caption { id: notice; objectName: "Text"; anchors.centerIn: parent; color: Theme.goldLight }
    }
    SequentialAnimation {
        objectName: "lotexta"
        ParallelAnimation {
            NumberAnimation { target: board; property: "opacity"; from: 0.3; to: 1; duration: Theme.entrance }
            NumberAnimation {
                target: board; property: "y"; duration: Theme.entrance
                from: root.rest + 14; to: root.rest
            }
        }
        PauseAnimation { duration: 1500 }
        NumberAnimation { target: board; property: "opacity"; to: 0; duration: 400 }
    }
}
