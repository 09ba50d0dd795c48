import QtQuick
import Ui

Dialog {
    Button { objectName: "bt" }
}
