import QtQuick
import Ui

// The court menu.
Menu {
    MenuEntry { objectName: "bt01"; sprite: "icons/hat"; Badge { objectName: "Image" } }
    MenuEntry { objectName: "bt02"; sprite: "icons/hall"; Badge { objectName: "Image" } }
    MenuEntry { objectName: "bt03"; sprite: "icons/scroll"; Badge { objectName: "Image" } }
    MenuEntry { objectName: "bt04"; sprite: "icons/peaks" }
    MenuEntry { objectName: "bt05"; sprite: "icons/signet"; kind: "lacquer" }
}
