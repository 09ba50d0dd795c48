import QtQuick
import Ui

// A full-stage picture that is never pressed.
Sprite {
    anchors.fill: parent
    z: Theme.backdropLayer
    fillMode: Image.Stretch
}
