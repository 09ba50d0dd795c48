import QtQuick
import Ui

// One sentence: pale for mercy, black for death.
Button {
    property bool lenient: false
    property bool deadly: false

    kind: lenient ? "secondary" : deadly ? "lacquer" : "primary"
    width: 538
}
