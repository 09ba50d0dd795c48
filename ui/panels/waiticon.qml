import QtQuick
import Ui

// A turning coin, while a request is out.
Modal {
    id: root
    z: Theme.noticeLayer
    color: "#40140c09"

    Plaque {
        anchors.centerIn: parent
        width: 120; height: 120
        Sprite {
            anchors.centerIn: parent
            width: 64; height: 64
            sprite: "icons/coin"
            RotationAnimation on rotation { running: root.visible; loops: Animation.Infinite; from: 0; to: 360; duration: 1600 }
        }
    }
}
