import QtQuick
import Ui

// Asks for one line of text.
Modal {
    Sheet {
        objectName: "Image"
        anchors.centerIn: parent
        width: 820
        height: question.height + 316

        Paragraph { id: question; objectName: "Text"; x: 64; y: 60; width: parent.width - 128; horizontalAlignment: Text.AlignHCenter }
        Label {
            objectName: "input0"
            x: 80; y: parent.height - 220; width: 190; height: 56
            horizontalAlignment: Text.AlignRight
            color: Theme.inkSoft
            Field { objectName: "InputField"; x: 210; width: 340; maximumLength: 24 }
        }
        Rule { x: (parent.width - width) / 2; y: parent.height - 128; width: 420 }
        Button { objectName: "bt"; x: (parent.width - width) / 2; y: parent.height - 100 }
    }
}
