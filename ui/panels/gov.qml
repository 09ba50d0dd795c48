import QtQuick
import Ui

// The proposals that wait, and over them the detail of one.
Modal {
    Panel {
        width: 1100; height: 780
        closable: false

        ScrollList { objectName: "rect"; anchors { fill: parent; leftMargin: 20; bottomMargin: 80 } }
        Label { objectName: "empty"; y: 270; width: parent.width; horizontalAlignment: Text.AlignHCenter; color: Theme.inkSoft }
        Row {
            objectName: "bts"
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
            Button { objectName: "backbt"; kind: "secondary" }
        }
    }
    Modal {
        objectName: "detail"

        Sheet {
            anchors.centerIn: parent
            width: 1000; height: 620
            blocks: false

            Portrait { objectName: "Image"; x: 56; y: 54; width: 168 }
            Caption { objectName: "text1"; x: 252; y: 52; width: 300; height: 32 }
            Caption { objectName: "text3"; x: 644; y: 52; width: 300; height: 32; horizontalAlignment: Text.AlignRight }
            Heading { objectName: "text1content"; x: 252; y: 90; width: 692; height: 60; font.pixelSize: 38 }
            Caption {
                objectName: "text0"
                x: 252; y: 172; height: 46
                Button { objectName: "namebt"; kind: "plain"; x: parent.width + 14; width: Math.min(implicitWidth, 560); height: 46 }
            }
            Rule { x: 56; y: 244; width: 888 }
            Caption { objectName: "text2"; x: 56; y: 262; width: 300; height: 32 }
            Paragraph { objectName: "text2content"; x: 56; y: 302; width: 888 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 520
                spacing: 56
                Button { objectName: "bt0"; kind: "secondary" }
                Button { objectName: "bt1" }
            }
        }
    }
}
