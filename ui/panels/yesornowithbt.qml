import QtQuick
import Ui

Dialog {
    sheetWidth: 960
    Button { objectName: "nobt"; kind: "secondary" }
    Button { objectName: "yesbt" }
}
