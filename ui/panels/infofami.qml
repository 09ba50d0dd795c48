import QtQuick
import Ui

// The family tree. A small one is drawn larger, and a wide one scrolls.
Modal {
    Panel {
        id: sheet
        width: 1520; height: 830
        anchors.verticalCenterOffset: 10
        padding: 26
        closable: false

        Scroll {
            id: view
            objectName: "view"
            anchors.fill: parent
            contentWidth: Math.max(width, tree.width * tree.scale)
            contentHeight: height

            Item {
                id: tree
                objectName: "content"
                x: (view.contentWidth - width * scale) / 2
                y: (view.height - 14 - height * scale) / 2
                transformOrigin: Item.TopLeft
                scale: Math.max(1, Math.min(1.5, (view.height - 14) / height, view.width / width))
            }
        }
        // For one who has nobody yet: said under the lone likeness, between two gold rules.
        Column {
            visible: alone.text !== ""
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.verticalCenter; topMargin: 150 }
            spacing: Theme.smallGap
            Rule { width: 520; anchors.horizontalCenter: parent.horizontalCenter }
            Paragraph {
                id: alone
                objectName: "alone"
                width: 900
                horizontalAlignment: Text.AlignHCenter
                color: Theme.inkSoft
            }
            Rule { width: 520; anchors.horizontalCenter: parent.horizontalCenter }
        }
    }
    Item {
        objectName: "bts"
        anchors.fill: sheet
        IconButton { objectName: "enterbt"; x: parent.width - 42; y: -20; implicitWidth: 62; sprite: "icons/close" }
    }
}
