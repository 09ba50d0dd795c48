import QtQuick
import Ui

// A loyalty toward one person.
Card {
    width: 298; height: 54
    Caption { objectName: "Text"; x: 12; width: 180; height: parent.height }
    Field { objectName: "InputField"; x: 198; y: 6; width: 94; height: 42 }
}
