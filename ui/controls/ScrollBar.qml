import QtQuick
import Ui

// The bar of a Scroll. It shows whenever there is more to see, and can be dragged.
MouseArea {
    id: root
    required property Flickable view
    property bool upright: true
    readonly property real length: upright ? height : width
    readonly property real extent: upright ? view.contentHeight : view.contentWidth
    readonly property real range: Math.max(1, extent - length)
    readonly property real thumbLength: Math.min(length, Math.max(44, length * length / Math.max(1, extent)))
    readonly property real place: Math.max(0, Math.min(1, (upright ? view.contentY : view.contentX) / range))

    function follow(mouse) {
        const along = ((upright ? mouse.y : mouse.x) - thumbLength / 2) / Math.max(1, length - thumbLength)
        view[upright ? "contentY" : "contentX"] = Math.max(0, Math.min(1, along)) * range
    }

    visible: extent > length + 1
    x: upright ? view.width - width : 0
    y: upright ? 0 : view.height - height
    width: upright ? 14 : view.width
    height: upright ? view.height : 14
    preventStealing: true
    onPressed: mouse => follow(mouse)
    onPositionChanged: mouse => follow(mouse)
    onReleased: view.noteEnd()

    Rectangle {
        anchors.centerIn: parent
        width: root.upright ? 2 : parent.width; height: root.upright ? parent.height : 2
        color: Theme.paperEdge
    }
    Rectangle {
        readonly property real along: root.place * (root.length - root.thumbLength)
        x: root.upright ? 3 : along; y: root.upright ? along : 3
        width: root.upright ? 8 : root.thumbLength; height: root.upright ? root.thumbLength : 8
        radius: 4
        color: root.pressed ? Theme.vermilion : Theme.goldDark
    }
}
