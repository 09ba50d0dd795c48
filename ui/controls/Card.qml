import QtQuick
import Ui

// A light slip of paper for one person or one entry. Set `clickable` when the whole card is a button.
// A card of a long list sets `sparing`: far from the sight of the scroll view that holds it, it is not drawn, and what
// it holds that takes no press follows `inSight`, so that the presses on offer stay the same. The lists of an aged
// court hold hundreds of cards, each of which would be made ready to draw as its group opens.
Pressable {
    id: root
    property bool clickable: false
    property color color: Theme.paperLight
    property bool sparing: false
    readonly property Item view: {
        if (!sparing) return null
        for (let item = parent; item; item = item.parent) {
            if (item.heldBy !== undefined) return item
        }
        return null
    }
    // Within a screen's height of the view, reckoned by the card's place in its row and the row's in the list, which
    // is as deep as such cards lie.
    readonly property bool inSight: {
        if (!view) return true
        const top = y + (parent ? parent.y : 0)
        return top + height > view.contentY - view.height && top < view.contentY + 2 * view.height
    }

    implicitWidth: 200
    implicitHeight: 120
    acceptedButtons: clickable ? Qt.LeftButton : Qt.NoButton
    hoverEnabled: clickable
    opacity: interactable ? 1 : 0.55

    Rectangle { visible: root.inSight; y: 2; width: parent.width; height: parent.height; radius: Theme.radius; color: Theme.shadow }
    Rectangle {
        visible: root.inSight
        anchors.fill: parent
        radius: Theme.radius
        color: root.down ? Theme.paperShade : root.selected ? "#fdeed6" : root.color
        border.color: root.selected || root.hot ? Theme.vermilion : Theme.paperEdge
        border.width: root.selected ? 3 : 1
    }
}
