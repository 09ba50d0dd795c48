import QtQuick
import Ui

// Opens and closes one page of the person chooser.
Tab {
    property int place: 0
    property int places: 1

    x: place * (width + 6)
    width: parent ? (parent.width + 6) / places - 6 : 0
}
