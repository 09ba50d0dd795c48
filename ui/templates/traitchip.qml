import QtQuick
import Ui

// A trait, explained when pressed. tone: "gift", "flaw" or "plain".
Pressable {
    id: root
    property string tone: "plain"

    width: chip.width; height: 48
    cursorShape: Qt.WhatsThisCursor

    Chip {
        id: chip
        y: 4; width: implicitWidth + 10; height: 40
        tint: root.tone === "gift" ? Theme.jade : root.tone === "flaw" ? Theme.vermilionDark : Theme.indigo
    }
}
