import QtQuick
import Ui

// The top bar: the ruler's card, the date, the treasury, the accounts, and the alerts that hang beneath.
Item {
    component Figure: Label { y: 16; height: 52; color: Theme.goldLight }
    component Divider: Rectangle { y: 18; width: Theme.hairline; height: 48; color: Theme.gold; opacity: 0.4 }
    component Account: Pressable {
        id: account
        property color tint
        x: 668; width: 290; height: 38
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        Rectangle { x: 8; y: 15; width: 9; height: 9; rotation: 45; antialiasing: true; color: account.tint }
        Caption {
            objectName: "Text"
            x: 30; width: parent.width - x; height: parent.height
            color: account.down ? Theme.gold : account.tint
            font.underline: account.hot
        }
    }
    component Alert: Button {
        small: true
        width: implicitWidth + 22
        label { x: 34; width: width - 44 }
        Sprite { x: 13; y: 12; width: 22; height: 22; sprite: "icons/alert" }
    }

    anchors.fill: parent
    z: Theme.mainLayer

    // The bar's lacquer reaches the window's edges on a window wider than the stage.
    Item {
        x: -display.side
        width: parent.width + 2 * display.side; height: 86

        Rectangle {
            y: 84; width: parent.width; height: 14
            gradient: Gradient {
                GradientStop { position: 0; color: "#50120b0a" }
                GradientStop { position: 1; color: "#00120b0a" }
            }
        }
        Rectangle {
            width: parent.width; height: 86
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.lacquer }
                GradientStop { position: 1; color: Theme.lacquerLight }
            }
        }
        Rectangle { y: 79; width: parent.width; height: Theme.hairline; color: Theme.gold; opacity: 0.4 }
        Rectangle { y: 84; width: parent.width; height: 2; color: Theme.gold }
    }
    Item {
        objectName: "Image"
        width: parent.width; height: 86

        Figure { objectName: "text0"; x: 372; width: 272; horizontalAlignment: Text.AlignHCenter; color: Theme.paperLight; font.pixelSize: 30 }
        Divider { x: 656 }
        Account { objectName: "text1bt"; y: 4; tint: Theme.jadeLight }
        Account { objectName: "text2bt"; y: 40; tint: "#f0a58a" }
        Divider { x: 966 }
        Figure {
            id: treasury
            objectName: "text3"
            x: 1024; width: 250
            Sprite { x: -42; y: 9; width: 34; height: 34; sprite: "icons/coin" }
            IconButton { objectName: "addbt"; x: 256; y: 4; implicitWidth: 44; sprite: "icons/plus" }
            ColorAnimation { objectName: "mask"; target: treasury; property: "color"; from: Theme.vermilionLight; to: Theme.goldLight; duration: 700 }
        }
        Divider { x: 1340 }
        Figure {
            objectName: "text4"
            x: 1398; width: 132
            Sprite { x: -42; y: 9; width: 34; height: 34; sprite: "icons/jade" }
            IconButton { objectName: "addbt"; x: 140; y: 4; implicitWidth: 44; sprite: "icons/plus" }
        }
    }
    Item {
        objectName: "face"
        x: 14; y: 10; width: 346; height: 172

        Rectangle { y: 5; width: parent.width; height: parent.height; radius: 8; color: Theme.shadow }
        Plaque { anchors.fill: parent }
        Portrait { objectName: "Image"; x: 13; y: 13; width: 146 }
        Button { objectName: "namebt"; small: true; x: 170; y: 16; width: 162; label.font.pixelSize: Theme.bodySize }
        Caption { objectName: "text2"; x: 170; y: 66; width: 162; height: 34; horizontalAlignment: Text.AlignHCenter; color: Theme.paperShade }
        Rule { x: 172; y: 98; width: 158; opacity: 0.6 }
        Caption { objectName: "vigour"; x: 172; y: 112; width: 66; height: 46; color: Theme.paperShade }
        Heading { objectName: "text1"; x: 238; y: 112; width: 50; height: 46; horizontalAlignment: Text.AlignHCenter; color: Theme.goldLight }
        IconButton { objectName: "addbt"; x: 290; y: 113; implicitWidth: 44; sprite: "icons/plus" }
    }
    Row {
        objectName: "alert"
        x: 376; y: 100
        spacing: 10
        Alert { objectName: "bt0" }
        Alert { objectName: "bt1" }
        Alert { objectName: "bt2" }
        Alert { objectName: "bt3" }
    }
    IconButton { objectName: "helpbt"; kind: "lacquer"; x: 1526; y: 102; sprite: "icons/help" }
}
