import QtQuick
import Ui

// A long text that scrolls: the Paragraph "content". `set_text` works on the view too.
Scroll {
    id: root
    readonly property Item textItem: paragraph
    property alias label: paragraph

    contentHeight: paragraph.height

    Paragraph { id: paragraph; objectName: "content"; width: root.innerWidth; onTextChanged: root.contentY = 0 }
}
