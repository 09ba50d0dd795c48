import QtQuick
import Ui

// A list of `MenuEntry` that opens above a medallion of the main menu. A press beside it closes it.
Modal {
    id: root
    default property alias entries: column.data
    property real stem: 118  // the middle of the medallion

    z: Theme.mainLayer + 1
    color: "#40140c09"

    data: [
        Rectangle { x: root.stem - 12; y: 684; width: 24; height: 24; rotation: 45; antialiasing: true; color: Theme.lacquerLight; border.color: Theme.goldDark },
        Sheet {
            x: Math.max(28, root.stem - width / 2); y: 698 - height
            width: 380; height: column.height + 72
            Column { id: column; x: 36; y: 34; spacing: 12 }
        }
    ]
}
