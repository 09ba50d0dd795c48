import QtQuick
import Ui

// A tip. The whole stage is its button.
Modal {
    id: root
    property bool more: false
    // The band of the stage that the tutorial points at, which the tip leaves in sight: above it or below it,
    // wherever there is more room. Forgotten when the tip goes.
    property real clearTop: 0
    property real clearBottom: 0

    z: Theme.tipLayer
    color: "#59140c09"
    onVisibleChanged: if (!visible) clearTop = clearBottom = 0

    Sheet {
        id: sheet
        readonly property real centred: Math.round((root.height - height) / 2)
        readonly property real above: root.clearTop - height - 40   // the check mark hangs below the sheet
        readonly property real below: root.clearBottom + 28
        readonly property bool inTheWay: root.clearBottom > root.clearTop
                                         && centred < root.clearBottom + 12 && centred + height + 14 > root.clearTop - 12
        readonly property bool fitsAbove: above >= 12
        readonly property bool fitsBelow: below + height + 14 <= root.height - 12
        readonly property bool goesAbove: fitsAbove && (!fitsBelow || root.clearTop >= root.height - root.clearBottom)

        objectName: "Image"
        anchors.horizontalCenter: parent.horizontalCenter
        y: !inTheWay ? centred : goesAbove ? above : fitsBelow ? below : centred
        width: 920
        height: tip.height + 116
        blocks: false

        Paragraph {
            id: tip
            objectName: "Text"
            x: 64; y: 56; width: parent.width - 128
            horizontalAlignment: lineCount > 1 ? Text.AlignLeft : Text.AlignHCenter
        }
        Rectangle {
            visible: root.interactable
            x: (parent.width - width) / 2; y: parent.height - 26
            width: 40; height: 40; radius: 20
            color: Theme.vermilion
            border { color: Theme.gold; width: 2 }
            Sprite { anchors.centerIn: parent; width: 20; height: 20; sprite: root.more ? "icons/down" : "icons/check" }
        }
    }
}
