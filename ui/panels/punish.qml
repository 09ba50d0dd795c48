import QtQuick
import Ui

// The offender, the finding, and the sentences to choose from.
Modal {
    Panel {
        width: 1180
        height: Math.min(830, list.y + list.contentHeight + 100)
        closable: false

        PersonCard { objectName: "face"; x: 10 }
        Well {
            objectName: "Image"
            x: 226; width: parent.width - x - 10; height: 238
            ScrollText { objectName: "Text"; anchors { fill: parent; margins: 24; rightMargin: 8 } }
        }
        Rule { x: 10; y: 258; width: parent.width - 20 }
        ScrollGrid { id: list; objectName: "list"; x: 10; y: 284; width: parent.width; height: parent.height - y }
    }
}
