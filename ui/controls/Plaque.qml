import QtQuick
import Ui

// A dark lacquer board with a gold edge, for bars and captions over scenery. Write on it in Theme.goldLight.
Rectangle {
    radius: Theme.radius
    border { color: Theme.gold; width: 2 }
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.lacquerLight }
        GradientStop { position: 1; color: Theme.lacquer }
    }
    Rectangle { anchors { fill: parent; margins: 6 } radius: 2; color: "transparent"; border.color: Theme.gold; opacity: 0.35 }
}
