import QtQuick
import Ui

// The leading posts of the realm, all on one sheet.
Modal {
    id: root
    property int vacancies: 0  // in the list of all posts

    Panel {
        anchors.verticalCenterOffset: 8
        width: 1552; height: 830
        padding: 30

        Item { objectName: "content"; width: parent.width; height: 680 }
        // Beside the buttons that it speaks of, in two lines, leaving room after the list's button for the
        // tutorial's caption.
        Caption {
            objectName: "hint"
            anchors.bottom: parent.bottom
            x: 640; width: 450; height: Theme.buttonHeight
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.Fit
        }
        Item {
            objectName: "bts"
            anchors.bottom: parent.bottom
            x: 20; width: parent.width - 40; height: Theme.buttonHeight

            Button { objectName: "bt1"; kind: "lacquer"; width: 240; Badge { objectName: "badge"; visible: root.vacancies > 0; text: root.vacancies } }
            Button { objectName: "backbt"; kind: "secondary"; anchors { right: enter.left; rightMargin: Theme.gap } }
            Button { id: enter; objectName: "enterbt"; anchors.right: parent.right }
        }
    }
}
