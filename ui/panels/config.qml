import QtQuick
import Ui

// The settings on the left, and what there is to know about the game on the right.
Modal {
    component Line: Well {
        id: line
        property int number
        property alias labelHeight: label.height
        default property alias controls: label.data

        objectName: "bg" + number
        width: 600; height: 76
        data: Label { id: label; objectName: "text" + line.number; x: 24; width: 250; height: 76 }
    }
    component Choice: Item {
        x: 330; y: 11
        Tab { objectName: "bt0"; width: 114 }
        Tab { objectName: "bt1"; x: 118; width: 114 }
    }
    component Help: IconButton { objectName: "helpbt"; kind: "lacquer"; x: 270; y: 16; implicitWidth: 44; sprite: "icons/help" }
    component Fact: Caption { objectName: "text0"; x: 130; width: 428; height: 76; horizontalAlignment: Text.AlignRight }
    component Link: Button { kind: "secondary"; small: true; width: 176 }

    Panel {
        width: 1304; height: 720

        Item {
            objectName: "content"
            anchors.fill: parent

            Column {
                spacing: 12
                Line { number: 0; Choice {} }
                Line { number: 5; Choice {} }
                Line { number: 6; Help {} Choice {} }
                Line { number: 12; Help {} Choice {} }
                Line { number: 3; Choice {} }
                Line { number: 8; Button { objectName: "bt"; kind: "secondary"; x: 330; y: 11; width: 232; height: 54 } }
            }
            Column {
                x: 632
                spacing: 12
                Well {
                    objectName: "bg9"
                    width: 600; height: 216
                    Paragraph { objectName: "text9"; x: 24; y: 18; width: 552; color: Theme.inkSoft; font.pixelSize: Theme.smallSize }
                    Rule { x: 24; y: 106; width: 552 }
                    Label {
                        objectName: "text11"
                        x: 24; y: 124; width: 360; height: 42
                        Caption { objectName: "text0"; y: 40; width: 360; height: 32 }
                        Button { objectName: "textbt"; x: 376; y: 8; width: 176 }
                    }
                }
                Line {
                    number: 2
                    height: 112
                    labelHeight: 52
                    Link { objectName: "text0"; y: 52 }
                    Link { objectName: "text1"; x: 188; y: 52 }
                    Link { objectName: "text2"; x: 376; y: 52 }
                }
                Line { number: 10; Fact {} }
                Line { number: 4; Fact {} }
            }
            Row {
                objectName: "bg1"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                spacing: Theme.gap
                Button { objectName: "quitbt"; kind: "secondary" }
                Button { objectName: "restartbt"; kind: "secondary" }
                Button { objectName: "savebt"; kind: "secondary" }
            }
        }
        Row {
            objectName: "bts"
            anchors { right: parent.right; bottom: parent.bottom; bottomMargin: 8 }
            Button { objectName: "backbt" }
        }
    }
}
