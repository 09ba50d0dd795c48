import QtQuick
import Ui

// Cards from left to right, row after row, in the child "content".
Scroll {
    id: root
    default property alias cards: flow.data
    readonly property Item container: flow
    property alias spacing: flow.spacing
    property alias contentName: flow.objectName

    contentHeight: flow.height + 4

    Flow { id: flow; objectName: "content"; parent: root.contentItem; width: root.innerWidth; spacing: 12 }
}
