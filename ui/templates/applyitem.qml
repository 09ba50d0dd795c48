import QtQuick
import Ui

// A petition in the list: what it says, over who sends it.
Card {
    id: root
    clickable: true
    width: parent.width; height: sender.text ? 82 : 60

    Label { objectName: "Text"; x: 18; y: 10; width: root.width - 36; height: 38 }
    Caption { id: sender; objectName: "text0"; x: 18; y: 46; width: root.width - 36; height: 30 }
}
