import QtQuick
import Ui

// The main menu: four medallions, and the seal that ends the month.
Item {
    component Medallion: Pressable {
        id: medallion
        property alias sprite: emblem.sprite
        default property alias badge: corner.data

        width: 148; height: 160
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor

        data: Item {
            y: medallion.down ? 2 : medallion.hot ? -4 : 0
            width: parent.width; height: parent.height
            Behavior on y { NumberAnimation { duration: Theme.quick } }

            Sprite { x: 6; width: 136; height: 136; sprite: "ornaments/medallion" }
            Sprite { id: emblem; x: 36; y: 24; width: 76; height: 76 }
            Plaque {
                x: 6; y: 112; width: 136; height: 46
                Label { objectName: "Text"; anchors { fill: parent; margins: 8 } horizontalAlignment: Text.AlignHCenter; color: Theme.goldLight }
            }
            Item { id: corner; x: 100; y: 18; width: 20 }
        }
    }

    anchors.fill: parent
    z: Theme.mainLayer

    Rectangle {
        x: -display.side; y: 700; width: parent.width + 2 * display.side; height: 200
        gradient: Gradient {
            GradientStop { position: 0; color: "#00120b0a" }
            GradientStop { position: 1; color: "#b0120b0a" }
        }
    }
    Row {
        x: 44; y: 716
        spacing: 20
        Medallion { objectName: "bt0"; sprite: "icons/hall"; Badge { objectName: "Image"; scale: 1.3 } }
        Medallion { objectName: "bt2"; sprite: "icons/hat" }
        Medallion { objectName: "bt1"; sprite: "icons/lantern" }
        Medallion { objectName: "bt3"; sprite: "icons/book" }
    }
    Plaque {
        objectName: "vacancy"
        x: 1360 - width; y: 752; width: reason.implicitWidth + 44; height: 46
        Caption { id: reason; objectName: "Text"; anchors.centerIn: parent; color: "#f0a58a" }
    }
    Button { objectName: "skipbt"; kind: "lacquer"; x: 1360 - width; y: 812 }
    Pressable {
        id: next
        objectName: "nextbt"
        x: 1376; y: 688; width: 192; height: 192
        hoverEnabled: true
        cursorShape: interactable ? Qt.PointingHandCursor : Qt.ArrowCursor

        Item {
            anchors.fill: parent
            scale: next.down ? 0.96 : next.hot ? 1.03 : 1
            Behavior on scale { NumberAnimation { duration: Theme.quick } }

            Sprite { anchors.fill: parent; sprite: next.interactable ? "ornaments/great_seal" : "ornaments/great_seal_dry" }
            Paragraph {
                objectName: "Text"
                anchors { centerIn: parent; verticalCenterOffset: 10 }
                width: 120
                horizontalAlignment: Text.AlignHCenter
                color: next.interactable ? Theme.paperLight : Theme.paperEdge
                font { pixelSize: 32; bold: true }
                lineHeight: 36
            }
        }
    }
}
