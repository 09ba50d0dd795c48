import QtQuick
import Ui

// A view onto something larger: set `contentHeight`, `contentWidth` or both. It moves by wheel, drag and bar.
Flickable {
    id: root
    property bool followsEnd: false  // a log: stays at the bottom as it grows, unless the reader has scrolled up
    readonly property real innerWidth: width - 20  // what the bar leaves
    readonly property real rangeX: Math.max(0, contentWidth - width)
    readonly property real rangeY: Math.max(0, contentHeight - height)
    property real lastRangeY: 0
    property Item heldBy: null  // the ringed control of the tutorial, while it lies in this view: it stays put
    readonly property bool held: heldBy !== null && heldBy.ringed

    signal reachedEnd

    function noteEnd() { if (rangeY > 0 && contentY >= rangeY - 1) reachedEnd() }

    clip: true
    contentWidth: width
    interactive: !held && (rangeX > 1 || rangeY > 1)
    flickableDirection: Flickable.AutoFlickIfNeeded
    boundsBehavior: Flickable.StopAtBounds
    pixelAligned: true
    onMovementEnded: noteEnd()
    onRangeYChanged: {
        if (contentY > rangeY || (followsEnd && contentY >= lastRangeY - 2)) contentY = rangeY
        lastRangeY = rangeY
    }

    MouseArea {
        width: Math.max(root.width, root.contentWidth)
        height: Math.max(root.height, root.contentHeight)
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            wheel.accepted = root.interactive
            const sideways = wheel.angleDelta.x + (root.rangeY > 0 ? 0 : wheel.angleDelta.y)
            root.cancelFlick()
            root.contentX = Math.max(0, Math.min(root.rangeX, root.contentX - sideways))
            root.contentY = Math.max(0, Math.min(root.rangeY, root.contentY - wheel.angleDelta.y))
            root.noteEnd()
        }
    }
    ScrollBar { parent: root; view: root }
    ScrollBar { parent: root; view: root; upright: false }
}
