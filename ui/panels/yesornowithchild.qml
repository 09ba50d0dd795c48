import QtQuick
import Ui

Dialog {
    withPortrait: true
    Button { objectName: "nobt"; kind: "secondary" }
    Button { objectName: "yesbt" }
}
