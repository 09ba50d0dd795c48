import QtQuick
import Ui

// One page of a dialogue over the scene. A press anywhere turns it.
Modal {
    color: "#20140c09"

    Sheet {
        objectName: "Image"
        blocks: false
        x: (parent.width - width) / 2; y: 850 - height
        width: 1160; height: Math.max(170, page.height + 96)

        Paragraph {
            id: page
            objectName: "Text"
            x: 70; width: parent.width - 140
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 28
            horizontalAlignment: lineCount > 1 ? Text.AlignLeft : Text.AlignHCenter
        }
        Rectangle { x: parent.width / 2 - 6; y: parent.height - 38; width: 12; height: 12; rotation: 45; antialiasing: true; color: Theme.vermilion }
    }
}
