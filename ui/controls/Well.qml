import QtQuick
import Ui

// A sunken area that groups things on a sheet.
Rectangle {
    radius: Theme.radius
    color: "#22a8854a"
    border.color: "#70c9b388"
}
