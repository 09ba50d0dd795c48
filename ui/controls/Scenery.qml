import QtQuick
import Ui

// A full-stage picture that is never pressed.
Sprite {
    // No size of its own: drawn only once its parent gives it the stage's, not first as a small square.
    implicitWidth: 0
    implicitHeight: 0
    anchors.fill: parent
    z: Theme.backdropLayer
    fillMode: Image.Stretch
}
