import QtQuick
import Ui

// A full-stage picture that is never pressed. On a window wider than the stage it goes on into the margins,
// mirrored, so that it meets itself at the stage's edges.
Sprite {
    id: root
    // No size of its own: drawn only once its parent gives it the stage's, not first as a small square.
    implicitWidth: 0
    implicitHeight: 0
    anchors.fill: parent
    z: Theme.backdropLayer
    fillMode: Image.Stretch

    Repeater {
        model: display.side > 0 && root.sprite !== "" ? [-1, 1] : []
        Sprite {
            x: modelData * root.width
            width: root.width; height: root.height
            sprite: root.sprite
            fillMode: Image.Stretch
            mirror: true
        }
    }
}
