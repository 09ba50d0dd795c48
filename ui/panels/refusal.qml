import QtQuick
import Ui

// Why the game can't start.
Modal {
    Panel {
        width: 900; height: reason.height + 200
        closable: false

        Paragraph { id: reason; objectName: "Text"; y: 16; width: parent.width; horizontalAlignment: Text.AlignHCenter }
        Button { objectName: "quitbt"; anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter } }
    }
}
