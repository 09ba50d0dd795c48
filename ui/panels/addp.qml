import QtQuick
import Ui

// The cast editor: the person list, the likeness and ties, the typed values, and the passes over the whole cast.
Item {
    anchors.fill: parent
    z: Theme.mainLayer

    component Entry: Item {
        width: 196; height: 80
        Caption { objectName: "label"; x: 4; width: parent.width - 8; height: 30; color: Theme.inkSoft }
    }
    component Typed: Entry { Field { objectName: "InputField"; y: 30; width: parent.width; height: 46 } }
    component Tie: Entry {
        width: 148
        Button { objectName: "Button"; kind: "secondary"; small: true; y: 30; width: parent.width }
    }
    component Names: Item {
        width: 400; height: 176
        Caption { objectName: "label"; x: 4; width: 110; height: 40; color: Theme.inkSoft }
        Well { y: 48; width: parent.width; height: parent.height - 48 }
        ScrollGrid { x: 8; y: 56; width: parent.width - 12; height: parent.height - 64; spacing: 8 }
    }
    component Action: Button { kind: "secondary"; small: true; height: 40; width: 140 }
    component Pass: Button { kind: "lacquer"; small: true; width: 188; height: 52 }
    component Fact: Caption { width: 200; height: 40 }

    Panel { anchors.verticalCenterOffset: 12; width: 1560; height: 830; closable: false }

    Well { x: 52; y: 84; width: 280; height: 678 }
    Caption { objectName: "listhint"; x: 66; y: 88; width: 250; height: 34; color: Theme.inkSoft }
    ScrollList { objectName: "lrect"; x: 60; y: 124; width: 268; height: 630; spacing: 4 }
    Button { objectName: "addp0"; small: true; x: 52; y: 780; width: 136; height: 52 }
    Button { objectName: "addp1"; small: true; x: 196; y: 780; width: 136; height: 52 }

    Item {
        objectName: "face"
        x: 356; y: 108
        Portrait { objectName: "faceCamera0"; width: 304 }
        Action { objectName: "bt0"; y: 316; width: 148 }
        Action { objectName: "bt1"; x: 156; y: 316; width: 148 }
    }
    Fact { objectName: "text5"; x: 360; y: 468; width: 160 }
    Fact { objectName: "text20"; x: 520; y: 468; width: 140 }
    Fact { objectName: "text21"; x: 360; y: 504; width: 300 }

    Heading { objectName: "text0"; x: 692; y: 104; width: 400; height: 48; color: Theme.vermilionDark }
    Row {
        x: 1226; y: 108
        spacing: 8
        Action { objectName: "bt0"; width: 156 }
        Action { objectName: "bt1" }
    }
    Grid {
        x: 688; y: 152
        columns: 4; columnSpacing: 19
        Typed { objectName: "text1" }
        Typed { objectName: "text2" }
        Typed { objectName: "text3" }
        Typed { objectName: "text4" }
        Typed { objectName: "text16" }
        Typed { objectName: "text17" }
        Typed { objectName: "text18" }
        Typed { objectName: "text19" }
        Typed { objectName: "text6" }
        Typed { objectName: "text13" }
        Typed { objectName: "text22" }
    }
    Caption { objectName: "formhint"; x: 692; y: 394; width: 836; height: 30; color: Theme.inkFaint; font.pixelSize: Theme.tinySize }
    Rule { x: 688; y: 428; width: 841 }
    Row {
        x: 688; y: 456
        spacing: 8
        Tie { objectName: "text7"; width: 233 }
        Tie { objectName: "text8"; width: 144 }
        Tie { objectName: "text9"; width: 144 }
        Tie { objectName: "text10"; width: 144 }
        Tie { objectName: "text11"; width: 144 }
    }

    Names { objectName: "text15"; x: 356; y: 560; width: 304; height: 202 }
    Action { objectName: "bt5"; x: 520; y: 560 }
    Names { objectName: "text12"; x: 688; y: 560; width: 412; height: 202 }
    Action { objectName: "bt3"; x: 812; y: 560; width: 120 }
    Action { objectName: "bt4"; x: 940; y: 560; width: 160 }
    Names { objectName: "text14"; x: 1117; y: 560; width: 412; height: 202 }
    Action { objectName: "bt6"; x: 1389; y: 560 }

    Row {
        x: 356; y: 780
        spacing: 8
        Pass { objectName: "jobbt"; width: 150 }
        Pass { objectName: "lovebt"; width: 226 }
        Pass { objectName: "hisbt" }
        Pass { objectName: "prebt" }
        Pass { objectName: "lobt" }
    }
    Button { objectName: "savebt"; x: 1357; y: 776; width: 172 }
}
