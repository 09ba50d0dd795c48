import QtQuick
import Ui

// A centred Sheet with a title plaque ("title", shown once it has a text) and a close button ("closebt").
// Both stand out 26 above the sheet, so keep `height` at 830 or less. Children go inside the padding.
Item {
    id: root
    default property alias content: body.data
    property alias title: titleLabel.text
    property alias titleName: titleLabel.objectName
    property alias closeName: close.objectName
    property bool closable: true
    property alias blocks: sheet.blocks
    property int padding: Theme.padding

    anchors.centerIn: parent
    width: 1400
    height: 800

    Sheet { id: sheet; anchors.fill: parent }
    Item { id: body; anchors { fill: parent; margins: root.padding; topMargin: root.padding + (root.title ? 20 : 0) } }
    Plaque {
        visible: root.title !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        y: -26
        width: Math.min(root.width - 240, Math.max(260, natural.advanceWidth + 110))
        height: 64
        TextMetrics { id: natural; font: titleLabel.font; text: titleLabel.text }
        Sprite { anchors { right: parent.left; verticalCenter: parent.verticalCenter } width: 66; height: 44; sprite: "ornaments/cloud"; mirror: true }
        Sprite { anchors { left: parent.right; verticalCenter: parent.verticalCenter } width: 66; height: 44; sprite: "ornaments/cloud" }
        Heading {
            id: titleLabel
            objectName: "title"
            anchors { fill: parent; leftMargin: 24; rightMargin: 24 }
            horizontalAlignment: Text.AlignHCenter
            color: Theme.goldLight
            font.letterSpacing: 2
        }
    }
    IconButton { id: close; objectName: "closebt"; visible: root.closable; x: root.width - 42; y: -20; implicitWidth: 62; sprite: "icons/close" }
}
