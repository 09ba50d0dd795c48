import QtQuick
import Ui

// The heading of a department on the post map.
Plaque {
    width: parent.width; height: 52
    Label { objectName: "Text"; x: 24; width: parent.width - 48; height: parent.height; color: Theme.goldLight }
}
