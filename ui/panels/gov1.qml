import QtQuick
import Ui

// The council in session. The top bar stays in reach, since vigour and the treasury decide the debate.
Item {
    component Edge: Sprite { width: 26; height: 26; sprite: "icons/star" }

    anchors.fill: parent
    z: Theme.screenLayer

    Item {
        objectName: "detail"

        Card {
            x: 14; y: 198; width: 346; height: 172
            color: Theme.paper
            Portrait { objectName: "Image"; x: 13; y: 13; width: 146 }
            Caption {
                objectName: "text0"
                x: 168; y: 20; width: 168; height: 34
                horizontalAlignment: Text.AlignHCenter
                Button { objectName: "namebt"; kind: "plain"; y: 36; width: parent.width; height: 46 }
            }
            Rule { x: 172; y: 108; width: 160 }
            Caption { objectName: "text3"; x: 168; y: 120; width: 168; height: 34; horizontalAlignment: Text.AlignHCenter }
        }
        Sheet {
            x: 378; y: 156; width: 1208; height: 214
            Caption { objectName: "text1"; x: 44; y: 26; width: 96; height: 48 }
            Heading { objectName: "text1content"; x: 148; y: 26; width: 1010; height: 48 }
            Caption { objectName: "text2"; x: 44; y: 80; width: 96; height: 30 }
            ScrollText { objectName: "text2content"; x: 148; y: 80; width: 1024; height: 108; label.font.pixelSize: 24 }
        }
    }
    Item {
        objectName: "rrect"
        y: 390; width: parent.width; height: 414
        Row { objectName: "content"; anchors.horizontalCenter: parent.horizontalCenter; spacing: 13 }
    }
    Plaque {
        x: -8; y: 816; width: parent.width + 16; height: 92
        Caption { objectName: "rule"; x: 40; width: 900; height: 84; color: Theme.goldLight }
    }
    Row {
        objectName: "bts"
        anchors { right: parent.right; rightMargin: 30 }
        y: 829
        spacing: 24
        Button { objectName: "backbt"; kind: "lacquer" }
        Button { objectName: "bt0"; kind: "secondary" }
        Button {
            objectName: "enterbt"
            width: 220
            Rectangle { visible: lit.visible; anchors { fill: parent; margins: -4 } radius: 8; color: "transparent"; border { color: Theme.goldLight; width: 3 } }
            Edge { id: lit; objectName: "edgep0"; x: -15; y: -15 }
            Edge { objectName: "edgep1"; x: parent.width - 11; y: -15 }
            Edge { objectName: "edgep2"; x: parent.width - 11; y: parent.height - 13 }
            Edge { objectName: "edgep3"; x: -15; y: parent.height - 13 }
        }
    }
}
