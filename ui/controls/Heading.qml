import QtQuick
import Ui

Label {
    color: Theme.vermilionDark
    font.pixelSize: Theme.headingSize
    font.bold: true
}
