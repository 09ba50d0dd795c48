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
    }
    Item {
        objectName: "bts"
        anchors.fill: sheet
        IconButton { objectName: "enterbt"; x: parent.width - 42; y: -20; implicitWidth: 62; sprite: "icons/close" }
    }
}
