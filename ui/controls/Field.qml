import QtQuick
import Ui

// One line that the player types, with any input method.
Rectangle {
    id: root
    readonly property Item textItem: input
    property alias text: input.text
    property alias input: input
    property alias maximumLength: input.maximumLength
    property alias placeholder: hint.text
    property bool interactable: true

    signal edited(string text)
    signal accepted

    implicitWidth: 320
    implicitHeight: 56
    radius: Theme.radius
    color: interactable ? "#fffcf3" : Theme.paperShade
    border.color: input.activeFocus ? Theme.vermilion : Theme.inkFaint
    border.width: input.activeFocus ? 2 : 1

    Label {
        id: hint
        anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
        visible: input.text === "" && input.preeditText === ""
        color: Theme.inkFaint
    }
    TextInput {
        id: input
        anchors.fill: parent
        leftPadding: 16; rightPadding: 16
        enabled: root.interactable
        clip: true
        verticalAlignment: TextInput.AlignVCenter
        color: Theme.ink
        selectionColor: Theme.goldLight
        selectedTextColor: Theme.ink
        selectByMouse: true
        maximumLength: 200
        font { family: Theme.font; pixelSize: Theme.bodySize }
        onTextEdited: root.edited(text)
        onAccepted: root.accepted()
        // A blinking cursor would keep an idle screen drawing.
        onVisibleChanged: if (!visible) focus = false
    }
}
