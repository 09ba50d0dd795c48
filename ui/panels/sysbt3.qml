import QtQuick
import Ui

// The system menu.
Menu {
    stem: 622
    MenuEntry { objectName: "bt01"; sprite: "icons/book" }
    MenuEntry { objectName: "bt02"; sprite: "icons/abacus" }
}
