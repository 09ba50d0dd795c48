import QtQuick
import Ui

// An audience. It stands clear of the top bar, so that vigour and treasury can be read. `night` puts the lamps out.
Modal {
    id: root
    property bool night: false

    component Feeling: Column {
        property alias icon: icon.sprite
        property alias iconName: icon.objectName
        property alias captionName: caption.objectName
        property alias valueName: value.objectName
        property alias tint: meter.fill
        property alias present: icon.visible

        width: 188
        spacing: 4
        opacity: icon.visible ? 1 : 0

        Item {
            width: parent.width; height: 34
            Sprite { id: icon; y: 3; width: 28; height: 28 }
            Caption { id: caption; x: 36; width: 94; height: 34 }
            Label { id: value; x: 130; width: 58; height: 34; horizontalAlignment: Text.AlignRight; color: Number(text) < 0 ? Theme.vermilion : meter.fill }  // a grudge reads in red, as on a person's page
        }
        Meter { id: meter; width: parent.width; height: 8; from: 0; to: 100; value: Math.max(0, Number(value.text)) }
    }

    color: "#66140c09"

    Panel {
        anchors.verticalCenterOffset: 100
        width: 1360; height: 676

        Rule { x: 492; y: 286; width: 716 }
        IconButton { objectName: "helpbt"; x: 1230; y: 268; implicitWidth: 48; kind: "lacquer"; sprite: "icons/help" }
        Item { objectName: "bts"; x: 492; y: 334; width: 786; height: 230 }

        Item {
            objectName: "face"
            anchors.fill: parent

            Rectangle {
                x: 8; y: -14; width: 436; height: 436
                radius: 4
                color: Theme.lacquerLight
                border.color: Theme.goldDark
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.vermilionDark }
                    GradientStop { position: 1; color: Theme.lacquer }
                }
                Rectangle {
                    anchors { fill: parent; margins: 8 }
                    border.color: Theme.gold
                    color: "transparent"
                    opacity: 0.5
                }
                // A moon gate behind the sitter.
                Rectangle {
                    x: 22; y: 18; width: 392; height: 392; radius: 196
                    border { color: Theme.gold; width: 4 }
                    gradient: Gradient {
                        GradientStop { position: 0; color: "#c3d0bd" }
                        GradientStop { position: 1; color: "#f0e3c4" }
                    }
                }
                Repeater {
                    model: 2
                    Sprite {
                        required property int index
                        x: index === 0 ? 14 : 394; y: 14; width: 28; height: 28
                        rotation: 90 * index
                        sprite: "ornaments/corner"
                    }
                }
                Sprite { objectName: "Image"; x: 12; y: 15; width: 412; height: 412 }
            }
            Button { objectName: "namebt"; x: 86; y: 404; width: 280; label.font.pixelSize: Theme.headingSize }
            Label { objectName: "text1"; x: 8; y: 472; width: 436; height: 38; horizontalAlignment: Text.AlignHCenter; color: Theme.inkSoft }
            Feeling {
                id: love
                x: loyalty.present ? 20 : 132; y: 516
                icon: "icons/heart"; tint: Theme.rose
                iconName: "heart"; captionName: "lovelabel"; valueName: "text4"
            }
            Feeling {
                id: loyalty
                x: love.present ? 244 : 132; y: 516
                icon: "icons/seal"; tint: Theme.jade
                iconName: "lo"; captionName: "loyaltylabel"; valueName: "text5"
            }

            Rectangle {
                visible: opacity > 0
                anchors { fill: parent; margins: -29; topMargin: -49 }
                color: "#0d1226"
                opacity: root.night ? 0.8 : 0
                Behavior on opacity { enabled: root.night; NumberAnimation { duration: 700 } }
            }

            Rectangle {
                objectName: "talk"
                x: 492; y: 10; width: 786; height: 244
                radius: 14
                color: Theme.paperLight
                border.color: Theme.goldDark

                Rectangle { z: -1; x: -11; y: 150; width: 22; height: 22; rotation: 45; antialiasing: true; color: Theme.goldDark }
                Sprite { x: 12; y: 6; width: 54; height: 36; opacity: 0.45; sprite: "ornaments/cloud" }
                Sprite { x: parent.width - 66; y: parent.height - 42; width: 54; height: 36; opacity: 0.45; mirror: true; sprite: "ornaments/cloud" }
                Paragraph {
                    id: words
                    objectName: "Text"
                    x: 48; y: (parent.height - height) / 2; width: parent.width - 96
                    font.pixelSize: text.length > 170 ? Theme.smallSize : 30
                }
                NumberAnimation { objectName: "speak"; target: words; property: "opacity"; from: 0; to: 1; duration: 2 * Theme.entrance }
            }
        }
    }
}
