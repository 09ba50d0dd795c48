import QtQuick
import Ui

// Lacquer at dusk, which hides the running game while the archive is open.
Rectangle {
    anchors.fill: parent
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.night }
        GradientStop { position: 0.7; color: Theme.lacquerLight }
        GradientStop { position: 1; color: Theme.lacquer }
    }
    Sprite { y: 400; width: 1600; height: 533; sprite: "ornaments/hills" }
}
