import QtQuick
import Ui

// A person of an archived reign: name, title and years.
Card {
    id: root
    width: parent.width; height: 116
    sparing: true

    Portrait { objectName: "Image"; visible: root.inSight; x: 10; y: 10; width: 96 }
    Button { objectName: "namebt"; kind: "plain"; x: 116; y: 8; width: Math.min(implicitWidth, parent.width - x - 10) }
    Caption { objectName: "text1"; visible: root.inSight; x: 122; y: 46; width: parent.width - x - 10; height: 30; color: Theme.ink }
    Caption { objectName: "text2"; visible: root.inSight; x: 122; y: 76; width: parent.width - x - 10; height: 30 }
}
