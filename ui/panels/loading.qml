import QtQuick
import Ui

// Covers everything while a game is read: a red sun that climbs behind the hills as the bar fills.
Pressable {
    id: root
    anchors.fill: parent
    z: Theme.curtainLayer

    Rectangle {
        anchors { fill: parent; leftMargin: -display.side; rightMargin: -display.side }
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.paperLight }
            GradientStop { position: 1; color: Theme.paperShade }
        }
    }
    Rectangle {
        x: 700; y: 330 - 170 * bar.fraction; width: 200; height: 200; radius: 100
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.vermilionLight }
            GradientStop { position: 1; color: Qt.alpha(Theme.vermilionLight, 0.35 + 0.55 * bar.fraction) }
        }
    }
    Sprite { x: -display.side; y: 120; width: 1600 + 2 * display.side; height: 640; fillMode: Image.Stretch; sprite: "ornaments/hills"; mirror: true }
    Sprite { x: -display.side; y: 220; width: 1600 + 2 * display.side; height: 533; fillMode: Image.Stretch; sprite: "ornaments/hills" }
    Heading {
        objectName: "Text"
        x: 300; y: 730; width: 1000
        horizontalAlignment: Text.AlignHCenter
        color: Theme.inkSoft
        font.letterSpacing: 2
    }
    Meter { id: bar; objectName: "savebar"; x: 400; y: 796; width: 800; height: 14; to: 1; fill: Theme.vermilion }
    Sprite { x: 326; y: 778; width: 66; height: 44; sprite: "ornaments/cloud"; mirror: true }
    Sprite { x: 1208; y: 778; width: 66; height: 44; sprite: "ornaments/cloud" }
}
