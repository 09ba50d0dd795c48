import QtQuick
import Ui

// A portrait, a name button and a title, filled by `fill_person_card`. A taller card has room from `foot` down.
// Far from the sight of the list that holds it, a card is not drawn, but for what takes a press: the lists of an aged
// court hold hundreds of cards, and each would be made ready to draw as its group opens. What a card adds below `foot`
// follows `inSight`.
Card {
    id: root
    property int portraitSize: 144
    readonly property int foot: portraitSize + 84
    readonly property Item view: {
        for (let item = parent; item; item = item.parent) {
            if (item.heldBy !== undefined) return item
        }
        return null
    }
    // Within a screen's height of the view, reckoned by the card's row and the group that holds the row.
    readonly property bool inSight: {
        if (!view) return true
        const top = y + (parent ? parent.y : 0)
        return top + height > view.contentY - view.height && top < view.contentY + 2 * view.height
    }

    width: 192
    height: foot + 8
    drawn: inSight

    Portrait { objectName: "Image"; visible: root.inSight; x: (root.width - width) / 2; y: 12; width: root.portraitSize }
    Button { objectName: "namebt"; kind: "plain"; x: 6; y: root.portraitSize + 15; width: root.width - 12; height: 40 }
    Caption {
        objectName: "text1"
        visible: root.inSight
        x: 6; y: root.portraitSize + 52; width: root.width - 12; height: 32
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.Fit
        minimumPixelSize: 11
        wrapMode: Text.Wrap
    }
}
