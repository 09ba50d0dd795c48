import QtQuick
import Ui

// Anything that can be pressed. It has no look of its own, and no press gets past it.
MouseArea {
    property bool interactable: true
    property bool selected: false
    property int presses: 0
    readonly property bool down: containsPress && interactable
    readonly property bool hot: containsMouse && interactable

    signal activated
    signal pointerDown
    signal pointerUp

    onPressed: if (interactable) { ++presses; pointerDown() }
    onReleased: pointerUp()
    onCanceled: pointerUp()
    onClicked: if (interactable) activated()
}
