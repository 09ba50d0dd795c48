import QtQuick
import Ui

// Anything that can be pressed. It has no look of its own, and no press gets past it.
MouseArea {
    id: root
    property bool interactable: true
    property bool selected: false
    property int presses: 0
    // The tutorial points at it: the views around it hold still and the buttons on it give way to it, so that
    // nothing else comes into its ring or can be pressed there.
    property bool ringed: false
    readonly property bool down: containsPress && interactable
    readonly property bool hot: containsMouse && interactable

    signal activated
    signal pointerDown
    signal pointerUp

    onPressed: if (interactable) { ++presses; pointerDown() }
    onReleased: pointerUp()
    onCanceled: pointerUp()
    onClicked: if (interactable) activated()
    onRingedChanged: {
        for (let view = parent; view; view = view.parent) {
            if (view.heldBy !== undefined && (ringed || view.heldBy === root)) view.heldBy = ringed ? root : null
        }
        const giveWay = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.ringed !== undefined) child.enabled = !ringed
                else giveWay(child)
            }
        }
        giveWay(root)
    }
}
