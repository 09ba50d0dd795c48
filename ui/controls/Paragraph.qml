import QtQuick
import Ui

// Wrapped text: give it a width, and it takes the height it needs.
Text {
    color: Theme.ink
    linkColor: Theme.vermilion
    font.family: Theme.font
    font.pixelSize: Theme.bodySize
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.round(font.pixelSize * Theme.lineHeight / Theme.bodySize)
}
