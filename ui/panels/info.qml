import QtQuick
import Ui

// One person: the likeness on a lacquer board, and beside it station, talents, ties and what the ruler may do.
Modal {
    // A feeling toward the ruler. Pressing it explains it.
    component Feeling: Item {
        id: feeling
        property color tint
        property alias sprite: icon.sprite
        readonly property int amount: Number(figure.text)
        width: 340; height: 50
        Sprite { id: icon; y: 10; width: 30; height: 30 }
        Caption { objectName: "label"; x: 40; width: 82; height: 50; color: Theme.paperShade }
        Meter {
            x: 126; y: 18; width: 146; height: 14
            color: Theme.night; border.color: Theme.goldDark
            value: Math.abs(feeling.amount)
            fill: feeling.amount < 0 ? Theme.vermilion : feeling.tint
        }
        Pressable {
            objectName: "bt"
            anchors.fill: parent
            cursorShape: Qt.WhatsThisCursor
            Heading {
                id: figure
                objectName: "Text"
                x: 274; width: 66; height: 50
                horizontalAlignment: Text.AlignRight
                color: feeling.amount < 0 ? "#f0a58a" : Theme.goldLight
            }
        }
    }
    component Fact: Label {
        property bool blank: false
        property color tint: Theme.ink
        y: 30; height: 48
        color: blank ? Theme.inkFaint : tint
        font.pixelSize: 30
        Caption { objectName: "label"; y: -28; width: parent.width; height: 30; color: Theme.goldDark }
    }
    component Figure: Card {
        id: card
        property color tint
        property real fraction: 0
        property bool warns: false
        clickable: true
        width: 252; height: 88
        Label { objectName: "Text"; x: 16; y: 8; width: 112; height: 48; color: Theme.inkSoft }
        Heading {
            objectName: "text0"
            x: 128; y: 6; width: 108; height: 50
            horizontalAlignment: Text.AlignRight
            font.pixelSize: 40
            color: card.warns ? Theme.vermilion : Theme.ink
        }
        Meter { x: 16; y: 62; width: 220; height: 12; to: 1; value: Math.abs(card.fraction); fill: card.warns || card.fraction < 0 ? Theme.vermilion : card.tint }
    }
    // A relative's likeness and name. Its tie is written over the name.
    component Kin: Pressable {
        id: kin
        property bool faded: false
        width: 244; height: 88
        hoverEnabled: true
        cursorShape: interactable ? Qt.PointingHandCursor : Qt.ArrowCursor
        Well { x: 2; y: 4; width: 80; height: 80; visible: !kin.interactable
            Rectangle { x: 26; y: 16; width: 28; height: 28; radius: 14; color: Theme.paperEdge; opacity: 0.55 }
            Item {
                x: 12; y: 48; width: 56; height: 31; clip: true
                Rectangle { width: 56; height: 60; radius: 24; color: Theme.paperEdge; opacity: 0.55 }
            }
        }
        Portrait { objectName: "Image"; x: 2; y: 4; width: 80; visible: kin.interactable; opacity: kin.faded ? 0.5 : 1 }
        Label {
            objectName: "Text"
            x: 94; y: 38; width: 150; height: 40
            font.underline: kin.hot
            color: !kin.interactable ? Theme.inkFaint : kin.faded ? Theme.inkSoft : kin.down ? Theme.vermilionDark : Theme.vermilion
        }
    }
    component TieName: Caption { objectName: "label"; x: 94; y: 8; width: 150; height: 30; color: Theme.goldDark }
    component Tie: Item {
        width: 244; height: 88
        Kin { objectName: "namebt" }
        TieName {}
    }
    component Group: Item {
        width: parent.width; height: Math.max(48, chips.height) + 13
        Rectangle { width: parent.width; height: Theme.hairline; color: Theme.paperEdge; opacity: 0.55 }
        Caption { objectName: "label"; x: 2; y: 10; width: 108; height: 48; color: Theme.goldDark }
        Label { objectName: "Text"; x: 120; y: 10; width: 300; height: 48; color: Theme.inkFaint }
        Item {
            objectName: "tags"
            x: 120; y: 10; width: parent.width - x; height: chips.height
            Flow { id: chips; objectName: "content"; width: parent.width; spacing: Theme.smallGap }
        }
    }

    Item {
        objectName: "bg"
        anchors.fill: parent

        Panel {
            objectName: "content"
            width: 1552; height: 830
            anchors.verticalCenterOffset: 8
            padding: 0
            closeName: "backbt"

            Plaque {
                id: board
                x: 24; y: 24; width: 400; height: 782

                Portrait { id: likeness; objectName: "face"; property bool gone: false; x: 24; y: 24; width: 352 }
                Rectangle { anchors.fill: likeness; visible: likeness.gone; color: "#58302a26" }
                Heading {
                    objectName: "text0"
                    x: 24; y: 384; width: 352; height: 68
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 48
                    color: Theme.goldLight
                    Label {
                        objectName: "text0"
                        x: 3; y: -57; width: 346; height: 46
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.paperLight
                        Rectangle { z: -1; anchors.fill: parent; color: "#d0120b0a" }
                    }
                    Pressable {
                        id: star
                        objectName: "starbt"
                        x: 284; y: -354; width: 62; height: 74
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        Rectangle { anchors.fill: parent; radius: 3; color: star.selected ? Theme.vermilion : Theme.lacquerLight; border.color: Theme.gold; opacity: star.selected || star.hot ? 1 : 0.8 }
                        Sprite { objectName: "Image"; x: 13; y: 7; width: 36; height: 36; sprite: "icons/star"; opacity: star.selected ? 1 : 0.45 }
                        Label { objectName: "Text"; x: 3; y: 44; width: 56; height: 26; horizontalAlignment: Text.AlignHCenter; font.pixelSize: Theme.tinySize; color: Theme.goldLight }
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 452; spacing: 28
                    Caption { objectName: "text1"; height: 36; color: Theme.paperShade }
                    Caption { objectName: "text4"; height: 36; color: Theme.paperShade }
                }
                Rule { x: 30; y: 498; width: 340 }
                // The ruler's own: the era of her reign.
                Item {
                    id: reign
                    objectName: "reign"
                    visible: false
                    x: 24; y: 556; width: 352; height: 96
                    Caption { objectName: "label"; width: parent.width; height: 30; horizontalAlignment: Text.AlignHCenter; color: Theme.gold }
                    Heading {
                        objectName: "Text"
                        y: 32; width: parent.width; height: 64
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 44
                        color: Theme.goldLight
                    }
                }
                Row {
                    visible: feelings.height < 1 && !reign.visible
                    x: 110; y: 556; opacity: 0.4
                    Sprite { width: 90; height: 60; sprite: "ornaments/cloud"; mirror: true }
                    Sprite { width: 90; height: 60; sprite: "ornaments/cloud" }
                }
                Column {
                    id: feelings
                    x: 30; y: 574 - height / 2
                    Feeling { objectName: "lo"; tint: Theme.gold; sprite: "icons/seal" }
                    Feeling { objectName: "heart"; tint: Theme.rose; sprite: "icons/heart" }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 638; spacing: Theme.gap
                    Button { objectName: "pastbt"; kind: "lacquer"; small: true; width: 168 }
                    Button { objectName: "nextbt"; kind: "lacquer"; small: true; width: 168 }
                    Button { objectName: "reinbt"; small: true; width: 168 }
                }
                Button { objectName: "historybt"; kind: "lacquer"; x: 24; y: 698; width: 168 }
                Button { objectName: "famibt"; kind: "lacquer"; x: 208; y: 698; width: 168 }
            }

            Item {
                x: 456; y: 36; width: 1056; height: 760

                Fact { objectName: "text3"; x: 2; width: 492; tint: Theme.vermilionDark; font { pixelSize: 34; bold: true } }
                Fact { objectName: "text2"; x: 538; width: 296 }
                Fact { objectName: "text9"; x: 858; width: 186 }
                Row {
                    y: 94; spacing: Theme.gap
                    Figure { objectName: "text5"; tint: Theme.indigo }
                    Figure { objectName: "text6"; tint: Theme.goldDark }
                    Figure { objectName: "text7"; tint: Theme.jade }
                    Figure { objectName: "text8"; tint: "#6b4a7a" }
                }
                ScrollList {
                    contentName: ""
                    y: 202; width: parent.width + 20
                    height: (actions.height > 0 ? actions.y - 28 : realm.visible ? realm.y - 28 : parent.height) - y
                    spacing: 6

                    Flow {
                        width: parent.width; bottomPadding: 8; spacing: Theme.gap
                        Tie { objectName: "text10" }
                        Tie { objectName: "text11" }
                        Tie { objectName: "text13" }
                        Tie {
                            objectName: "text14"
                            Caption { objectName: "Text"; x: 94; y: 72; width: 150; height: 24; font.pixelSize: Theme.tinySize }
                        }
                        Tie { objectName: "text12" }
                        Item {
                            objectName: "text15"
                            width: 504; height: 88
                            Kin { objectName: "namebt0" }
                            Kin { objectName: "namebt1"; x: 260 }
                            TieName { id: companion }
                            TieName { objectName: ""; x: 354; text: companion.text }
                        }
                    }
                    Group { objectName: "group2" }
                    Group { objectName: "group0" }
                    Group { objectName: "group1" }
                    Group { objectName: "group3" }
                }
                Rule { visible: actions.height > 0 || realm.visible; y: (realm.visible ? realm.y : actions.y) - 24; width: parent.width }
                // The ruler's own, where another's screen has what she may do: her house and her court.
                Item {
                    id: realm
                    objectName: "realm"
                    visible: false
                    y: parent.height - height; width: parent.width - 70; height: 80
                    Fact { objectName: "heir"; x: 2; width: 300 }
                    Fact { objectName: "consorts"; x: 326; width: 200 }
                    Fact { objectName: "children"; x: 550; width: 200 }
                    Fact { objectName: "support"; x: 774; width: 212 }
                }
                Flow { id: actions; objectName: "bts"; y: parent.height - height; width: parent.width - 60; spacing: 12 }
                IconButton { objectName: "helpbt"; kind: "lacquer"; x: parent.width - width; y: parent.height - 57; implicitWidth: 54; sprite: "icons/help" }
            }
        }
    }
}
