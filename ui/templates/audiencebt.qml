import QtQuick
import Ui

// An action of the audience. Row 0 is personal, 1 official, 2 the inner palace's; "text0" is its cost in vigour.
Button {
    id: root
    property int row: 0
    property int column: 0
    property int columns: 1  // in its row

    x: column * (width + 14)
    y: row * 82
    // "Take as Lesser Consort" needs the widest; a full row shares the room of the grid.
    width: Math.min([252, 186, 320][row], Math.floor((parent.width - 14 * (columns - 1)) / columns))
    height: 66
    kind: ["primary", "secondary", "lacquer"][row]

    Rectangle {
        visible: cost.text !== ""
        x: root.width - 40; y: -10
        width: 46; height: 28; radius: 14
        color: Theme.jade
        border.color: Theme.goldLight
        Label {
            id: cost
            objectName: "text0"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            color: Theme.paperLight
            font.pixelSize: Theme.smallSize
        }
    }
}
