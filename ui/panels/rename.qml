import QtQuick
import Ui

// The naming of a newborn of the imperial house.
Modal {
    Panel {
        objectName: "Image"
        width: 960; height: 480
        closable: false

        Portrait { objectName: "face"; x: 16; y: 12; width: 260 }
        Paragraph { objectName: "Text"; x: 316; y: 36; width: parent.width - x - 16 }
        Rule { x: 316; y: 156; width: parent.width - x - 16 }
        Heading {
            objectName: "input0"
            x: 316; y: 196; width: Math.min(implicitWidth, 220); height: 60
            Field { objectName: "InputField"; x: parent.width + 20; width: 536 - parent.width; height: 60; maximumLength: 40 }
        }
        Button { objectName: "bt"; width: 240; anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter } }
    }
}
