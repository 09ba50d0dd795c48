import QtQuick
import Ui

// A message or a question on the sheet "Image", which grows with its "Text". The children are its buttons.
Modal {
    id: root
    default property alias buttons: row.data
    property real sheetWidth: 880
    property bool document: false  // always set from the left
    property bool withPortrait: false

    data: Sheet {
        objectName: "Image"
        anchors.centerIn: parent
        width: root.sheetWidth
        height: view.y + view.height + 148

        Portrait { objectName: "Image"; visible: root.withPortrait; x: (parent.width - width) / 2; y: 48; width: 200 }
        ScrollText {
            id: view
            objectName: "Text"
            x: 66; y: root.withPortrait ? 276 : 64
            width: parent.width - 112
            height: Math.min(contentHeight, 680 - y)
            label.horizontalAlignment: label.lineCount > 1 || root.document ? Text.AlignLeft : Text.AlignHCenter
        }
        Rule { x: (parent.width - width) / 2; y: parent.height - 128; width: 420 }
        Row { id: row; anchors.horizontalCenter: parent.horizontalCenter; y: parent.height - 100; spacing: 56 }
    }
}
