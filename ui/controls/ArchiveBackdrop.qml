import QtQuick
import Ui

// Lacquer at dusk, which hides the running game while the archive is open.
Rectangle {
    anchors { fill: parent; leftMargin: -display.side; rightMargin: -display.side }
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.night }
        GradientStop { position: 0.7; color: Theme.lacquerLight }
        GradientStop { position: 1; color: Theme.lacquer }
    }
    Sprite { y: 400; width: parent.width; height: 533; fillMode: Image.Stretch; sprite: "ornaments/hills" }
}
