import QtQuick
import Ui

// What the cast editor has to say. Presses go through it.
Item {
    anchors.fill: parent
    z: Theme.noticeLayer
    Plaque {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 14; width: 1200; height: message.height + 36
        Paragraph { id: message; objectName: "Text"; x: 24; y: 18; width: parent.width - 48; horizontalAlignment: Text.AlignHCenter; color: Theme.goldLight }
    }
}
