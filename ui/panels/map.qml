import QtQuick
import Ui

// The map of the realm. The places stand on the lands that assets/scenery/realm_map.py draws.
Modal {
    // A name over two figures, centred on `at`.
    component Place: Card {
        id: place
        property point at
        property color tint: Theme.inkSoft  // red is kept for trouble
        clickable: true
        x: at.x - width / 2; y: at.y - 44; width: 212; height: 42 + figures.height  // a province's growth a month, in English, is the longest line
        Rectangle { x: 3; y: 3; width: parent.width - 6; height: 33; radius: 3; color: place.hot ? Qt.lighter(place.tint, 1.2) : place.tint }
        Label { objectName: "Text"; x: 8; y: 3; width: parent.width - 16; height: 33; horizontalAlignment: Text.AlignHCenter; color: Theme.paperLight; font.pixelSize: 24 }
        Item {
            objectName: "Image0"
            Paragraph { id: figures; objectName: "Text"; x: 4; y: 39; width: place.width - 8; horizontalAlignment: Text.AlignHCenter; font.pixelSize: Theme.tinySize; lineHeight: 23 }
        }
    }
    component Army: Place {
        property bool rebel: false
        tint: rebel ? Theme.night : Theme.indigo
        width: rebel ? 216 : 176  // a rebel host's name is the longest
        Sprite { x: 12; y: -34; width: 36; height: 36; sprite: parent.rebel ? "icons/rebel_pennant" : "icons/pennant" }
    }
    component Kingdom: Place { tint: Theme.jade; width: 176 }
    // A blaze behind a place, and a seal on its corner that names the trouble.
    component Mark: Item {
        id: mark
        property Item on
        property bool beside: false
        property alias sprite: icon.sprite
        property alias revision: icon.revision
        anchors.fill: on
        Rectangle { anchors { fill: parent; margins: -5 } radius: 9; color: "transparent"; border { color: Theme.vermilionLight; width: 4 } }
        Plaque {
            x: mark.width + (mark.beside ? 4 : -62); y: mark.beside ? 0 : -46
            width: word.width + 62; height: 44
            border.color: Theme.vermilionLight
            Rectangle {
                x: -8; y: -5; width: 54; height: 54; radius: 27
                color: Theme.vermilionLight
                border { color: Theme.goldLight; width: 2 }
                Sprite { id: icon; anchors.centerIn: parent; width: 34; height: 34 }
            }
            Caption { id: word; objectName: "Text"; x: 50; height: parent.height; color: Theme.goldLight }
        }
    }

    Item {
        objectName: "content"
        anchors.fill: parent

        Scenery { sprite: "bg/map" }
        Heading { objectName: "capital"; x: 590; y: 502; width: 180; height: 40; horizontalAlignment: Text.AlignHCenter; font.pixelSize: 28 }
        Place { id: p1; objectName: "bt1"; at: Qt.point(900, 480) }
        Place { id: p2; objectName: "bt2"; at: Qt.point(490, 285) }
        Place { id: p3; objectName: "bt3"; at: Qt.point(810, 280) }
        Place { id: p4; objectName: "bt4"; at: Qt.point(1140, 290) }
        Place { id: p5; objectName: "bt5"; at: Qt.point(1225, 482) }
        Place { id: p6; objectName: "bt6"; at: Qt.point(1110, 680) }
        Place { id: p7; objectName: "bt7"; at: Qt.point(795, 700) }
        Place { id: p8; objectName: "bt8"; at: Qt.point(495, 680) }
        Place { id: p9; objectName: "bt9"; at: Qt.point(225, 490) }
        Army { objectName: "bt10"; at: Qt.point(265, 260) }
        Army { objectName: "bt11"; at: Qt.point(265, 670) }
        Army { objectName: "bt30"; at: Qt.point(480, 405) }
        Army { objectName: "bt31"; at: Qt.point(480, 530) }
        Kingdom { id: north; objectName: "bt20"; at: Qt.point(520, 80) }
        Kingdom { id: south; objectName: "bt21"; at: Qt.point(350, 826) }
        Mark { objectName: "m1"; on: p1 }
        Mark { objectName: "m2"; on: p2 }
        Mark { objectName: "m3"; on: p3 }
        Mark { objectName: "m4"; on: p4 }
        Mark { objectName: "m5"; on: p5 }
        Mark { objectName: "m6"; on: p6 }
        Mark { objectName: "m7"; on: p7 }
        Mark { objectName: "m8"; on: p8 }
        Mark { objectName: "m9"; on: p9 }
        Mark { objectName: "m20"; on: north; beside: true }
        Mark { objectName: "m21"; on: south; beside: true }
        Plaque {
            objectName: "Image0"
            x: 1050; y: 794; width: 304; height: 76
            Caption { objectName: "Text"; x: 24; y: 8; width: 256; height: 34; horizontalAlignment: Text.AlignHCenter; color: Theme.goldLight }
            Rectangle { x: 23; y: 44; width: 258; height: 18; color: Theme.night; border.color: Theme.goldDark }
            Rectangle { objectName: "bar"; x: 24; y: 45; height: 15.85; color: Theme.jadeLight }
        }
    }
    Plaque {
        x: 1310; y: 32; width: 256; height: 68
        Heading { objectName: "title"; anchors { fill: parent; margins: 12 } horizontalAlignment: Text.AlignHCenter; color: Theme.goldLight; font.letterSpacing: 2 }
    }
    Row {
        objectName: "bts"
        x: 1398; y: 806
        Button { objectName: "backbt" }
    }
    Modal {
        objectName: "info"

        Sheet {
            anchors.centerIn: parent
            width: 800; height: 440
            blocks: false

            Portrait { objectName: "face"; x: 56; y: 52; width: 244 }
            Button { objectName: "namebt"; kind: "plain"; x: 56; y: 304; width: 244; height: 48 }
            Caption { objectName: "post"; x: 56; y: 350; width: 244; height: 34; horizontalAlignment: Text.AlignHCenter }
            Heading { objectName: "text1"; x: 344; y: 52; width: 400; height: 56; font.pixelSize: 40 }
            Rule { x: 344; y: 118; width: 400 }
            Paragraph { objectName: "text0"; x: 344; y: 144; width: 410; lineHeight: 46 }
        }
    }
}
