import QtQuick
import Ui

// One person of the scene. The fewer they are, the larger they stand; in a crowd every other one speaks from higher up.
Item {
    id: root
    readonly property int company: parent ? Math.max(1, parent.children.length) : 1
    readonly property bool crowded: company > 4
    readonly property bool raised: crowded && Positioner.index % 2 === 1
    readonly property int rail: 612
    readonly property int size: company <= 2 ? 380 : Math.min(320, width * 1.25)

    width: Math.floor(Math.min(460, (crowded ? 1420 : 1540) / company))
    height: 724
    z: -Positioner.index

    Sprite { id: bust; objectName: "Image"; x: (root.width - width) / 2; y: root.rail - height; width: root.size; height: width }
    Pressable {
        objectName: "figure"
        anchors { horizontalCenter: bust.horizontalCenter; top: bust.top; bottom: bust.bottom }
        width: 0.7 * bust.width
        cursorShape: Qt.PointingHandCursor
    }

    Rectangle { x: root.width / 2 - 1; y: talk.y + talk.height; width: 2; height: bust.y - y; color: Theme.goldLight; visible: root.raised && talk.visible }
    Rectangle {
        x: root.width / 2 - 7; y: talk.y + talk.height - 8; width: 14; height: 14; rotation: 45
        visible: talk.visible
        antialiasing: true
        color: Theme.paperLight
        border.color: Theme.goldDark
    }
    Bubble {
        id: talk
        objectName: "talk"
        tail: ""
        x: (root.width - width) / 2
        y: bust.y - height - (root.raised ? 140 : 12)
        maximumWidth: root.company === 1 ? 720 : root.crowded ? Math.min(380, 2 * root.width - 14) : root.width - 16
        label.font.pixelSize: root.company <= 2 ? Theme.bodySize : root.company <= 6 ? Theme.smallSize : 20
    }

    Button { objectName: "namebt"; small: true; kind: "lacquer"; x: (root.width - width) / 2; y: root.rail - 8; width: Math.min(220, root.width - 12) }
    // At a gathering, the one who gives it.
    Plaque {
        objectName: "host"
        visible: false
        x: (root.width - width) / 2; y: root.rail - 48
        width: Math.min(host.implicitWidth + 36, root.width - 24); height: 38
        Caption {
            id: host
            objectName: "Text"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 16)
            horizontalAlignment: Text.AlignHCenter
            color: Theme.goldLight
        }
    }
    Caption {
        objectName: "text1"
        x: 5; y: root.rail + 42; width: root.width - 10; height: 34
        horizontalAlignment: Text.AlignHCenter
        color: Theme.paperShade
        font.pixelSize: 20
        fontSizeMode: Text.Fit
        minimumPixelSize: 11
        wrapMode: Text.Wrap
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.rail + 78
        spacing: 6
        Sprite { objectName: "heart"; sprite: "icons/heart"; width: 24; height: 24 }
        Caption { objectName: "text4"; width: 42; height: 24; color: Theme.goldLight }
        Sprite { objectName: "lo"; sprite: "icons/seal"; width: 24; height: 24 }
        Caption { objectName: "text5"; height: 24; color: Theme.goldLight }
    }
}
