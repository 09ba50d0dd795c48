import QtQuick
import Ui

Dialog {
    Button { objectName: "nobt"; kind: "secondary" }
    Button { objectName: "yesbt" }
}
