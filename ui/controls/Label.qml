import QtQuick
import Ui

// One line of text. Given a width, it shrinks to fit and is cut short only as a last resort.
Text {
    color: Theme.ink
    linkColor: Theme.vermilion
    font.family: Theme.font
    font.pixelSize: Theme.bodySize
    textFormat: Text.PlainText
    verticalAlignment: Text.AlignVCenter
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: 14
    elide: Text.ElideRight
}
