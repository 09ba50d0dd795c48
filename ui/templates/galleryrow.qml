import QtQuick
import Ui

Card {
    width: parent.width; height: line.height + 20

    Paragraph { id: line; objectName: "Text"; x: 16; y: 12; width: parent.width - 32 }
}
