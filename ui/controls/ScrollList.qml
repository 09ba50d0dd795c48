import QtQuick
import Ui

// Rows from the top down, in the child "content". A row takes `width: parent.width`.
Scroll {
    id: root
    default property alias rows: column.data
    readonly property Item container: column
    property alias spacing: column.spacing
    property alias contentName: column.objectName

    contentHeight: column.height + 4

    Column { id: column; objectName: "content"; parent: root.contentItem; width: root.innerWidth; spacing: Theme.smallGap }
}
