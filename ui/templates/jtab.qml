import QtQuick
import Ui

// A department in a list of all posts.
Tab {
    id: root
    property int vacancies: 0

    width: parent.width; height: 64
    label { horizontalAlignment: Text.AlignLeft; font.pixelSize: 24; anchors { bottomMargin: 28; rightMargin: 80 } }

    Caption {
        objectName: "figures"
        x: 10; y: 34; width: parent.width - 20; height: 24
        color: root.selected ? Theme.paper : Theme.inkSoft
        font.pixelSize: Theme.tinySize
    }
    Badge { visible: root.vacancies > 0; x: root.width - width - 46; y: 4; text: root.vacancies }
    IconButton { objectName: "helpbt"; kind: "lacquer"; x: root.width - 38; y: 4; implicitWidth: 32; sprite: "icons/help" }
}
