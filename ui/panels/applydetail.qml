import QtQuick
import Ui

// One petition and its answers. A press anywhere else puts it down.
Modal {
    Panel {
        width: 1080; height: 480
        anchors.verticalCenterOffset: 70
        blocks: false

        Portrait { objectName: "Image"; x: 12; y: 16; width: 200 }
        Label {
            objectName: "text0"
            x: 248; y: 16; height: 44
            color: Theme.inkSoft
            Button {
                objectName: "namebt"
                kind: "plain"
                x: parent.width + Theme.gap; width: Math.min(implicitWidth, 730 - x); height: parent.height
            }
        }
        Rule { x: 248; y: 72; width: 740 }
        Caption { objectName: "text1"; x: 248; y: 92; height: 32 }
        Paragraph { objectName: "text1content"; x: 248; y: 130; width: 740 }
        Caption { objectName: "vigour"; x: 12; y: 236; width: 976; height: 60; horizontalAlignment: Text.AlignRight; verticalAlignment: Text.AlignBottom }
        Row {
            anchors { bottom: parent.bottom; bottomMargin: 8; horizontalCenter: parent.horizontalCenter }
            spacing: 40
            Button { objectName: "bt0"; kind: "secondary" }
            Button { objectName: "bt1" }
            Button { objectName: "bt2"; Badge { objectName: "text0" } }
        }
    }
}
