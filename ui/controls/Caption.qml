import QtQuick
import Ui

// A quiet, smaller label.
Label {
    color: Theme.inkSoft
    font.pixelSize: Theme.smallSize
}
