import QtQuick
import Ui

Dialog {
    sheetWidth: 960
    Button { objectName: "enterbt" }
}
