import QtQuick
import Ui

Dialog {
    sheetWidth: 1000
    document: true
    Button { objectName: "nobt"; kind: "secondary" }
    Button { objectName: "yesbt" }
}
