import QtQuick
import Ui

// A post on the post map, with room for a holder in each seat.
Card {
    id: root
    property int seats: 1
    readonly property int span: seats > 3 ? 4 : Math.max(1, seats)
    width: 369 * span - 8; height: 44 + 40 * Math.max(1, Math.ceil(seats / span))
    clickable: true
    Rectangle { x: 4; y: 4; width: parent.width - 8; height: 32; radius: 3; color: Theme.paperShade }
    Caption { objectName: "Text"; x: 12; y: 4; width: parent.width - 24; height: 32 }
    Grid { objectName: "content"; x: 4; y: 40; columns: root.span; columnSpacing: 16 }
}
